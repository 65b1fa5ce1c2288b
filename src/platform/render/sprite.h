#pragma once
// A picture for sprites and interface images: a PNG file named in data like any asset,
// {"asset": "sprites/star.png"}, decoded once when the data is loaded (headless runs too), so a missing or
// broken file is a data error naming it. The renderer makes its texture on first use.
#include "platform/core/asset.h"
#include "platform/render/image.h"

namespace tl::render {

class Sprite final : public Asset {
 public:
  explicit Sprite(Image pixels) : pixels_(std::move(pixels)) {}
  const Image& Pixels() const { return pixels_; }

 private:
  Image pixels_;
};

/// Reads the PNG at `file` (a path on disk); nullptr with the reason in `outError`.
std::shared_ptr<Sprite> LoadSprite(const std::string& file, std::string& outError);

}  // namespace tl::render
