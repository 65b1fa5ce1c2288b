#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/draw_types.h"
#include "platform/render/render_fields.h"
#include "platform/render/sprite.h"

namespace tl::render {

/// A quad at its object's position that always faces the camera (the hook and car markers). Its size grows
/// with the object's scale, so scale tweens make it pulse.
class SpriteRenderer final : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  /// The picture ({"asset": "sprites/hook.png"}), tinted by `color`; none: a plain shape in `color`.
  std::shared_ptr<Sprite> sprite;
  Color color{};
  Vec2 size{1, 1};  ///< world units at scale 1
  bool round = false;  ///< without an image: a disc instead of a square

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tl::render
