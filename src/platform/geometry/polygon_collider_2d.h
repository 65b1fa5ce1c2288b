#pragma once
// A 2D polygon in its object's local x/y plane, made of paths (path 0 the outline, later paths holes), that
// can make the planar mesh of its area.
#include <vector>

#include "platform/core/registry.h"
#include "platform/geometry/polygon_mesh.h"

namespace tl {

class PolygonCollider2D final : public Component {
 public:
  static void Describe(TypeBuilder<PolygonCollider2D>& type);

  int PathCount() const { return static_cast<int>(paths_.size()); }
  /// Drops paths past `count`, or adds empty ones.
  void SetPathCount(int count);
  /// A copy of path `index` (empty when there is no such path).
  PolygonPath GetPath(int index) const;
  /// Ignored for an index outside 0 .. PathCount() - 1.
  void SetPath(int index, PolygonPath points);

  /// The triangulated area (path 0 minus the other paths) as a flat mesh in the x/y plane, with the 2D body's
  /// position (the object's world x and y) and rotation (its world angle about z) applied when asked.
  PlanarMesh CreateMesh(bool useBodyPosition, bool useBodyRotation) const;

 private:
  std::vector<PolygonPath> paths_;
};

}  // namespace tl
