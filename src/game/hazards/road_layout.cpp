/*
 * Adapts a road once, on creation, from the width it is drawn at to the wanted one. Layout reads
 * the old width from the asphalt's x scale, moves the pieces by the difference or the ratio, and
 * stores the new width in that scale last.
 */
#include "game/hazards/road_layout.h"

namespace tl::game {

namespace {
void MoveAcross(SceneObject& piece, float x) {
  Vec3 local = piece.GetTransform().LocalPosition();
  local.x = x;
  piece.GetTransform().SetLocalPosition(local);
}
}  // namespace

void RoadLayout::Describe(TypeBuilder<RoadLayout>& type) {
  type.Field("width", &RoadLayout::width).Range(4.0, 40.0)
      .Field("asphalt", &RoadLayout::asphalt).Required()
      .Field("edgePieces", &RoadLayout::edgePieces)
      .Field("lanePieces", &RoadLayout::lanePieces);
}

void RoadLayout::OnCreate() { Layout(); }

void RoadLayout::Layout() {
  SceneObject* road = asphalt.Get();
  if (!road) return;
  Vec3 scale = road->GetTransform().LocalScale();
  const float drawn = scale.x;
  // Written as a negation so that a NaN scale is refused too; the lane step divides by it.
  if (!(drawn > 0.0f)) return;
  // Each edge takes half the change: from 10 to 14 wide, a kerb at x = -5 goes to -7 and one at 5
  // to 7.
  const float widening = 0.5f * (width - drawn);
  for (const Ref<SceneObject>& piece : edgePieces) {
    if (!piece) continue;
    const float x = piece->GetTransform().LocalPosition().x;
    MoveAcross(*piece, x + (x < 0.0f ? -widening : widening));
  }
  for (const Ref<SceneObject>& piece : lanePieces)
    if (piece) MoveAcross(*piece, piece->GetTransform().LocalPosition().x * width / drawn);
  // A second run then finds drawn equal to width, so the shift is 0 and the ratio 1.
  scale.x = width;
  road->GetTransform().SetLocalScale(scale);
}

}  // namespace tl::game
