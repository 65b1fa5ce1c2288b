#include "game/hazards/ground_with_holes.h"

#include "platform/geometry/polygon_collider_2d.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

void Hole::Describe(TypeBuilder<Hole>& type) { type.Field("_holeCollider2D", &Hole::_holeCollider2D).Required(); }

void GroundWithHoles::Describe(TypeBuilder<GroundWithHoles>& type) {
  type.Field("_groundCollider2D", &GroundWithHoles::_groundCollider2D).Required()
      .Field("_meshCollider3D", &GroundWithHoles::_meshCollider3D).Required()
      .Field("_meshFilter3D", &GroundWithHoles::_meshFilter3D).Required()
      .Field("_holes", &GroundWithHoles::_holes)
      .Field("_keepUpdated", &GroundWithHoles::_keepUpdated);
}

void GroundWithHoles::Start() {
  if (!_groundCollider2D || !_meshCollider3D || !_meshFilter3D) return;
  _meshCollider3D->Object().GetTransform().SetLocalScale(Vec3(1.0f));
  _groundCollider2D->SetPathCount(1 + static_cast<int>(_holes.size()));
  UpdateMesh();
}

void GroundWithHoles::FixedUpdate() {
  if (_keepUpdated && NeedsUpdate()) UpdateMesh();
}

bool GroundWithHoles::NeedsUpdate() const {
  for (const Hole* hole : _holes)
    if (hole && hole->GetTransform().HasChanged()) return true;
  return false;
}

void GroundWithHoles::UpdateMesh() {
  if (!_groundCollider2D || !_meshCollider3D || !_meshFilter3D) return;
  const Transform& ground = _groundCollider2D->GetTransform();
  for (size_t i = 0; i < _holes.size(); ++i) {
    const Hole* hole = _holes[i];
    PolygonPath path;
    if (hole && hole->HoleCollider2D()) {
      const Transform& shape = hole->HoleCollider2D()->GetTransform();
      const float hz = hole->GetTransform().LocalPosition().z;
      path = hole->HoleCollider2D()->GetPath(0);
      for (Vec2& point : path) {
        const Vec3 world = shape.TransformPoint({point.x, point.y, 0.0f});
        const Vec3 local = ground.InverseTransformPoint({world.x, world.y + hz, 0.0f});
        point = {local.x, local.y};
      }
    }
    _groundCollider2D->SetPath(static_cast<int>(i) + 1, std::move(path));
  }
  // In the ground's own space: the mesh's object sits under the ground and takes its placement from there, so
  // the ground's position and turn are applied once, as they are to the holes' paths above.
  const PlanarMesh planar = _groundCollider2D->CreateMesh(false, false);

  // One mesh for both: the same vertices and triangles go to the collider and to the visible ground.
  CollisionMesh collision;
  render::MeshData visible;
  collision.vertices.reserve(planar.vertices.size());
  for (const Vec2& v : planar.vertices) collision.vertices.emplace_back(v.x, v.y, 0.0f);
  collision.indices = planar.indices;
  visible.positions = collision.vertices;
  visible.indices = planar.indices;
  // The triangles run counter-clockwise seen from +z, so they face -z: a flat normal for every vertex.
  visible.normals.assign(visible.positions.size(), Vec3(0.0f, 0.0f, -1.0f));
  _meshCollider3D->SetMesh(std::move(collision));
  _meshFilter3D->SetMesh(std::move(visible));
  ++builds_;
}

}  // namespace tl::game
