// Planar meshes of an outline with holes: the triangles cover exactly the outline minus the holes.
#include "platform/geometry/polygon_collider_2d.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Checks triangulation by area, then the collider that feeds its paths into the same kind of mesh.
// Square supplies outlines and holes with easily computed areas, in counter-clockwise order unless
// asked otherwise. The table compares each mesh's total with a hand-worked area and checks which
// way every triangle faces. The collider test covers path storage and placement by the body's
// transform.
PolygonPath Square(float x, float y, float side, bool clockwise = false) {
  PolygonPath p{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  if (clockwise) std::reverse(p.begin(), p.end());
  return p;
}

struct AreaCase {
  const char* name;
  PolygonPath outline;
  std::vector<PolygonPath> holes;
  float area;
};

TEST(PolygonMesh, TriangulatedAreaIsTheOutlineMinusTheHoles) {
  // Shared or outside parts of holes must not be subtracted twice or at all: the overlapping pair
  // removes 16 + 16 - 4 = 28, and the hole across the edge only its inner 2 by 4 part, leaving 92.
  const AreaCase cases[] = {
      {"no holes", Square(0, 0, 10), {}, 100},
      {"clockwise outline", Square(0, 0, 10, true), {}, 100},
      {"one hole", Square(0, 0, 10), {Square(2, 2, 2)}, 96},
      {"hole given counter-clockwise", Square(0, 0, 10), {Square(2, 2, 2, false)}, 96},
      {"two holes", Square(0, 0, 10), {Square(1, 1, 2), Square(5, 5, 3)}, 87},
      {"overlapping holes", Square(0, 0, 10), {Square(2, 2, 4), Square(4, 4, 4)}, 100 - 28},
      {"hole across the edge", Square(0, 0, 10), {Square(8, 4, 4)}, 92},
      {"hole outside", Square(0, 0, 10), {Square(20, 20, 3)}, 100},
      {"concave outline", {{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}}, {}, 70},
      {"degenerate hole skipped", Square(0, 0, 10), {{{1, 1}, {2, 2}}}, 100},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanarMesh mesh = TriangulateArea(c.outline, c.holes);
    EXPECT_NEAR(mesh.Area(), c.area, 1e-3f);
    // Testing i + 2 against the size keeps an empty index list from underflowing.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const PolygonPath tri{mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                            mesh.vertices[mesh.indices[i + 2]]};
      // Zero is allowed, so a flat triangle passes; only a reversed one fails.
      EXPECT_GE(SignedArea2(tri), 0.0f) << "triangles face +z";
    }
  }
}

class PolygonColliderTest : public testing::HeadlessTest {};

TEST_F(PolygonColliderTest, PathsAndTheBodyPlacementOfTheMesh) {
  SceneObject& o = World().CreateObject("ground");
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  polygon.SetPathCount(3);
  polygon.SetPath(0, Square(0, 0, 4));
  polygon.SetPath(7, Square(0, 0, 1));  // outside the paths: ignored
  EXPECT_EQ(polygon.PathCount(), 3);
  EXPECT_TRUE(polygon.GetPath(2).empty());
  // Shrinking keeps path 0, whose 4 by 4 square gives the area of 16 checked at the end.
  polygon.SetPathCount(1);
  EXPECT_EQ(polygon.PathCount(), 1);

  o.GetTransform().SetPositionAndRotation({10, 20, 5}, FromEuler({0, 0, 90}));
  const PlanarMesh placed = polygon.CreateMesh(true, true);
  float minX = 1e9f, maxY = -1e9f;
  for (Vec2 v : placed.vertices) {
    minX = std::min(minX, v.x);
    maxY = std::max(maxY, v.y);
  }
  // A quarter turn maps (x, y) to (-y, x), so the square spans -4 to 0 in x and 0 to 4 in y;
  // adding (10, 20) gives a least x of 6 and a greatest y of 24.
  EXPECT_NEAR(minX, 6, 1e-4f) << "turned a quarter about z, then moved to the body's x and y";
  EXPECT_NEAR(maxY, 24, 1e-4f);
  EXPECT_NEAR(polygon.CreateMesh(false, false).Area(), 16, 1e-4f);
}

}  // namespace
}  // namespace tl
