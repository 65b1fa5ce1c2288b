#pragma once
// Planar meshes of polygon areas: an outline with holes cut out of it, triangulated.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tl {

using PolygonPath = std::vector<Vec2>;

struct PlanarMesh {
  std::vector<Vec2> vertices;
  /// Index triples, counter-clockwise in the plane (seen from +z).
  std::vector<uint32_t> indices;

  /// The area the triangles cover.
  float Area() const;
};

/// Triangulates the area of `outline` minus every hole. Any orientation is accepted: the outline is made
/// counter-clockwise and the holes clockwise, and the positive winding rule keeps what only the outline
/// covers, so a hole always cuts — also where holes overlap each other or cross the outline's edge. Paths
/// with fewer than three points are skipped.
PlanarMesh TriangulateArea(const PolygonPath& outline, const std::vector<PolygonPath>& holes);

/// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const PolygonPath& path);

}  // namespace tl
