/*
 * Keeps a polygon's paths, answers bad indices with an empty path or no change, and turns the
 * paths into a triangle mesh.
 */
#include "platform/geometry/polygon_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace tl {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type) { type.Field("paths", &PolygonCollider2D::paths_); }

// A negative count is raised to 0 first, because the cast to size_t would turn it into a huge
// size.
void PolygonCollider2D::SetPathCount(int count) { paths_.resize(static_cast<size_t>(std::max(count, 0))); }

PolygonPath PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= PathCount()) return {};
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, PolygonPath points) {
  if (index < 0 || index >= PathCount()) return;
  paths_[static_cast<size_t>(index)] = std::move(points);
}

PlanarMesh PolygonCollider2D::CreateMesh(bool useBodyPosition, bool useBodyRotation) const {
  if (paths_.empty()) return {};
  PlanarMesh mesh = TriangulateArea(paths_[0], std::vector<PolygonPath>(paths_.begin() + 1, paths_.end()));
  const Transform& t = Object().GetTransform();
  const Vec3 position = t.Position();
  const float angle = useBodyRotation ? t.Euler().z * kDegToRad : 0.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  const Vec2 offset = useBodyPosition ? Vec2(position.x, position.y) : Vec2(0.0f);
  // Rotation about the object's origin comes before the shift: at 90 degrees the point (1, 0)
  // becomes (0, 1), then the offset is added. The object's scale takes no part.
  for (Vec2& v : mesh.vertices) v = Vec2(c * v.x - s * v.y, s * v.x + c * v.y) + offset;
  return mesh;
}

}  // namespace tl
