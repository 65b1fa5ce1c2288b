#pragma once
// A coloured (optionally textured) rectangle: panels, icons, bars. It can be drawn filled up to a
// fraction, with rounded corners, a border and a soft shadow, and it can catch the pointer.
#include <string>

#include "platform/core/registry.h"
#include "platform/render/render_math.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_targets.h"

namespace tl::ui {

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1 };

class Image final : public Component, public tween::AlphaTarget {
 public:
  static void Describe(TypeBuilder<Image>& type);

  render::Color color{};
  /// The picture ({"asset": "sprites/star.png"}), tinted by `color`; none: the colour alone.
  std::shared_ptr<render::Sprite> sprite;
  /// Drawn filled up to this fraction, 0..1.
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Whether the image catches the pointer (hit tests, buttons).
  bool raycastTarget = true;
  /// Canvas units.
  float cornerRadius = 0.0f;
  float borderWidth = 0.0f;
  render::Color borderColor{0, 0, 0, 0};
  /// A soft drop shadow below the image: its blur in canvas units (0: none) and its colour.
  float shadowSoftness = 0.0f;
  render::Color shadowColor{0, 0, 0, 0.25f};

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace tl::ui
