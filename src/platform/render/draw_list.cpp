/*
 * Stores ropes as index ranges into one shared point array, so `ropes` and `ropePoints` must be
 * filled and emptied together.
 */
#include "platform/render/draw_list.h"

namespace tl::render {

// Leaves `setup` as it was.
void DrawList::Clear() {
  meshes.clear();
  sprites.clear();
  ropes.clear();
  ropePoints.clear();
  particles.clear();
  shadows.clear();
  interface.clear();
}

void DrawList::AddRope(std::span<const Vec3> points, float radius, Color color) {
  if (points.size() < 2) return;
  RopeDraw rope;
  // Read before the points are appended: after a rope of 3 points the next one starts at 3.
  rope.firstPoint = static_cast<std::uint32_t>(ropePoints.size());
  rope.pointCount = static_cast<std::uint32_t>(points.size());
  rope.radius = radius;
  rope.color = color;
  ropePoints.insert(ropePoints.end(), points.begin(), points.end());
  ropes.push_back(rope);
}

std::span<const Vec3> DrawList::RopePoints(const RopeDraw& rope) const {
  return std::span<const Vec3>(ropePoints).subspan(rope.firstPoint, rope.pointCount);
}

}  // namespace tl::render
