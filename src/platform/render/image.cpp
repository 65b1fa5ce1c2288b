/*
 * Converts between encoded image bytes and tightly packed RGBA pixels. Loading by path reads the
 * file under a size limit and passes its bytes to the decoder, then puts the path in front of any
 * decoding error.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/core/files.h"

namespace tl::render {

bool LoadImageFile(const std::string& path, Image& outImage, std::string& outError) {
  const files::ReadResult read = files::ReadAll(path, kMaxImageFileBytes);
  if (!read.Ok()) {
    outError = "cannot read image " + read.error;
    return false;
  }
  if (DecodeImage(read.bytes, outImage, outError)) return true;
  outError = "cannot read image \"" + path + "\": " + outError;
  return false;
}

bool DecodeImage(const std::vector<std::uint8_t>& bytes, Image& outImage, std::string& outError) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, on failure too, so it is not closed here.
  SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (loaded == nullptr) {
    outError = std::string("not an image that can be decoded: ") + IMG_GetError();
    return false;
  }
  // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness. The output image is
  // touched only once this has succeeded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    outError = std::string("cannot convert the image to RGBA: ") + SDL_GetError();
    return false;
  }
  outImage.width = rgba->w;
  outImage.height = rgba->h;
  outImage.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  // A surface's pitch may exceed width * 4, so rows are copied one by one to drop the padding.
  for (int y = 0; y < rgba->h; ++y) std::memcpy(&outImage.rgba[y * rowBytes], source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  SDL_FreeSurface(rgba);
  return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& outError) {
  // Empty() also catches a buffer whose size does not match its dimensions, which the writer would
  // otherwise read past.
  if (image.Empty()) {
    outError = "no pixels to write to \"" + path + "\"";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    outError = "cannot write \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace tl::render
