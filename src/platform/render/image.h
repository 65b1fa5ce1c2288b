#pragma once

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
/// Writes a PNG; false and `outError` on failure.
bool WritePng(const std::string& path, const Image& image, std::string& outError);

}  // namespace tl::render
