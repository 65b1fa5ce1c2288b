#pragma once
// Building Bullet shapes from collider geometry, and the nearest-surface query the colliders answer
// (closest point, sphere contacts).
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/bullet/bullet_math.h"

namespace tl::physics_detail {

/// Vertex and index arrays that a triangle-mesh shape points into; they live as long as the shape.
struct TriangleData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> view;
};

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null: the geometry is empty
  std::unique_ptr<TriangleData> triangles;
  /// World-unit volume, for sharing a body's mass among its colliders.
  float volume = 0.0f;
};

/// The shape for `geometry` under the object scale `scale`, centred on the collider's frame (its centre).
/// `hullForMesh` makes a triangle mesh its convex hull (dynamic bodies cannot carry triangle meshes).
BuiltShape BuildShape(const ColliderShape& geometry, const Vec3& scale, bool hullForMesh);

struct SurfacePoint {
  btVector3 point{0, 0, 0};
  /// Unit, out of the shape.
  btVector3 normal{0, 1, 0};
  /// Negative inside a solid shape.
  btScalar distance = 0;
  bool found = false;
};

/// The nearest point of the surface of `shape` placed at `frame` to `position`. Triangle meshes look only
/// at triangles within `searchRadius` and count a point behind a triangle's front face as inside.
SurfacePoint NearestSurface(const btCollisionShape& shape, const btTransform& frame, const btVector3& position,
                            btScalar searchRadius);

}  // namespace tl::physics_detail
