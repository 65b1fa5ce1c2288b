#pragma once
// Lays a road out for its width: the asphalt is stretched across to `width`; the pieces along its edges
// (edge lines, kerbs, pavements, trees) move out or in with the edge nearer them, keeping their distance from
// it and their size; the lane marks keep their place as a share of the width. The template is drawn at one
// width (the asphalt's x scale); the layout runs at creation, after the level's overrides have set `width`.
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class RoadLayout final : public Component {
 public:
  static void Describe(TypeBuilder<RoadLayout>& type);

  /// The asphalt's width, kerb to kerb, world units (4 to 40).
  float width = 10.0f;
  /// The asphalt: a box centred on x = 0 whose x scale is the width the road is drawn at.
  Ref<SceneObject> asphalt;
  /// Moved with the nearer edge (x < 0: the left one), same distance outside or inside it, never scaled.
  std::vector<Ref<SceneObject>> edgePieces;
  /// Kept at the same share of the width from the road's middle, never scaled.
  std::vector<Ref<SceneObject>> lanePieces;

  /// Lays the pieces out for `width`; laying out again for the same width changes nothing.
  void Layout();

  void OnCreate() override;
};

}  // namespace tl::game
