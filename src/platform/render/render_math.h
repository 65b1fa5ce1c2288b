#pragma once

// The draw API's value types beyond the engine's vectors, quaternions and matrices.

#include "platform/core/math.h"

namespace tl::render {

/// Colour, each channel in [0, 1]; straight (not premultiplied) alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// From 0xRRGGBB and an alpha in [0, 1].
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// A screen rectangle in pixels of the drawable; origin at the top-left corner, y grows downwards.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace tl::render
