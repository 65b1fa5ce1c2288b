#pragma once
// A mesh collider: a triangle mesh, or the convex hull of its vertices. A triangle mesh is for static
// colliders and kinematic bodies; a dynamic body uses the convex hull of its mesh (with a warning).
// The mesh can be replaced at run time (a ground rebuilt with new holes, a broken-off piece); bodies resting
// on a static mesh keep their contacts through the swap, so a ground rebuilt every step does not nudge them.
#include <memory>

#include "platform/physics/collider.h"

namespace tl {

class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh_; }
  /// Replaces the mesh (nullptr or an empty mesh: the collider has no shape and touches nothing).
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  void SetMesh(CollisionMesh mesh) { SetMesh(std::make_shared<const CollisionMesh>(std::move(mesh))); }
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<MeshCollider>& type);

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace tl
