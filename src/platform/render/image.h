#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tl::render {

/// RGBA pixels, 8 bits a channel, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4; }
};

/// Reads a PNG (or any format the image library knows) into RGBA; false and `outError` on failure.
bool LoadImageFile(const std::string& path, Image& outImage, std::string& outError);
/// The same from the file's bytes; the error does not name a file.
bool DecodeImage(const std::vector<std::uint8_t>& bytes, Image& outImage, std::string& outError);
/// Image files are refused beyond this size, bytes: far beyond any sprite, so a wrong path (a huge or endless
/// file) is not read whole.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;
/// Writes a PNG; false and `outError` on failure.
bool WritePng(const std::string& path, const Image& image, std::string& outError);

}  // namespace tl::render
