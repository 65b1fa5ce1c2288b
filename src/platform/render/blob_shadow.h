#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/draw_types.h"

namespace tl::render {

/// A soft dark disc on the ground under its object (a vehicle), turned with the object's heading. It fades
/// as the object rises and is gone once the object is below the ground (fallen into a hole or the water).
class BlobShadow final : public Component {
 public:
  static void Describe(TypeBuilder<BlobShadow>& type);

  Vec2 size{2.2f, 3.8f};     ///< world units (the object's scale plays no part): x across, y along its forward
  float opacity = 0.4f;
  float groundHeight = 0.0f;  ///< world y of the surface the shadow lies on
  float fadeHeight = 4.0f;    ///< height above the ground at which the shadow is gone; 0 = never fades

  /// The shadow to draw for an object at `position` heading along `forward`; none when the object is below
  /// the ground or high enough to have faded out.
  std::optional<ShadowDraw> ShadowFor(Vec3 position, Vec3 forward) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tl::render
