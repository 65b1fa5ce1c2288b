#pragma once
// A flat ground drawn as a 2D outline with hole polygons cut out of it; one mesh serves as the visible
// ground and as its collision surface, rebuilt in the physics step when holes move (if asked to).
#include <vector>

#include "platform/core/registry.h"

namespace tl {
class MeshCollider;
class PolygonCollider2D;
}  // namespace tl

namespace tl::render {
class MeshRenderer;
}  // namespace tl::render

namespace tl::game {

class Hole final : public Component {
 public:
  static void Describe(TypeBuilder<Hole>& type);
  PolygonCollider2D* _holeCollider2D = nullptr;
  PolygonCollider2D* HoleCollider2D() const { return _holeCollider2D; }
};

class GroundWithHoles final : public Component {
 public:
  static void Describe(TypeBuilder<GroundWithHoles>& type);

  /// Path 0 is the outline; paths 1 to n receive the holes.
  PolygonCollider2D* _groundCollider2D = nullptr;
  MeshCollider* _meshCollider3D = nullptr;
  render::MeshRenderer* _meshFilter3D = nullptr;
  std::vector<Hole*> _holes;
  bool _keepUpdated = false;

  /// How many times the mesh was built (for tests and the benchmark).
  int BuildCount() const { return builds_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void UpdateMesh();
  bool NeedsUpdate() const;
  int builds_ = 0;
};

}  // namespace tl::game
