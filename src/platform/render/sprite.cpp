/*
 * Reads an image file of limited size and decodes it into a shared Sprite, reporting failures
 * through outError.
 */
#include "platform/render/sprite.h"

#include "platform/core/files.h"

namespace tl::render {

std::shared_ptr<Sprite> LoadSprite(const std::string& file, std::string& outError) {
  const files::ReadResult read = files::ReadAll(file, kMaxImageFileBytes);
  if (!read.Ok()) {
    // The reader names the file; the caller does too.
    const std::string named = file + ": ";
    // For "a.png", the error "a.png: not found" becomes "not found"; one without that prefix stays
    // whole.
    outError = read.error.starts_with(named) ? read.error.substr(named.size()) : read.error;
    return nullptr;
  }
  Image pixels;
  if (!DecodeImage(read.bytes, pixels, outError)) return nullptr;
  return std::make_shared<Sprite>(std::move(pixels));
}

}  // namespace tl::render
