// The ground with holes: paths, the hz shift, one mesh for collider and view, rebuilds when holes move.
#include "game/hazards/ground_with_holes.h"
#include "platform/geometry/polygon_collider_2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Turns 2D outlines and hole shapes into a ground and measures the 3D mesh that comes out.
// Square() lists corners from the low one round, and serves for outlines, holes and expected
// vertex places alike. Make() wires a whole ground before its creation step and runs one frame;
// the tests then read the area, which drops by just the part of a hole inside the outline, or look
// for vertices at known places. Tests that move holes afterwards use BuildCount() to tell a
// rebuild from an untouched ground.
PolygonPath Square(float x, float y, float side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

// Adds half the cross product's length for each triangle. That is positive whichever way a
// triangle winds, so overlapping triangles would add up and not cancel out.
float MeshArea(const CollisionMesh& mesh) {
  float area = 0;
  // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
  // mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]], c = mesh.vertices[mesh.indices[i + 2]];
    area += 0.5f * Length(Cross(b - a, c - a));
  }
  return area;
}

class GroundTest : public testing::HeadlessTest {
 protected:
  // Each of holeCorners is the local place of a 2 by 2 hole, and extraDesignerPaths adds outline
  // paths that the build has to discard. The root is placed before EndBuild, so the first build
  // already sees its position and turn.
  GroundWithHoles& Make(std::vector<Vec2> holeCorners, bool keepUpdated, int extraDesignerPaths = 0,
                        Vec3 rootPosition = Vec3(0.0f), Vec3 rootEuler = Vec3(0.0f)) {
    frameStep = 0.02;
    SceneObject& root = World().BeginBuild("ground");
    root.GetTransform().SetPosition(rootPosition);
    root.GetTransform().SetEuler(rootEuler);
    ground = &root.AddComponent<GroundWithHoles>();
    auto& outline = root.AddComponent<PolygonCollider2D>();
    outline.SetPathCount(1 + extraDesignerPaths);
    outline.SetPath(0, Square(0, 0, 10));
    // These lie within the outline, so one wrongly kept as a cut would show in the area as well as
    // in the path count.
    for (int i = 0; i < extraDesignerPaths; ++i) outline.SetPath(i + 1, Square(0, 0, 1));
    ground->_groundCollider2D = &outline;
    SceneObject& surface = World().CreateObject("surface", &root);
    // A scale the build has to reset to 1; left at 3, the mesh would come out three times too
    // large in the world.
    surface.GetTransform().SetLocalScale({3, 3, 3});
    ground->_meshCollider3D = &surface.AddComponent<MeshCollider>();
    ground->_meshFilter3D = &surface.AddComponent<render::MeshRenderer>();
    for (Vec2 corner : holeCorners) {
      SceneObject& holeObject = World().CreateObject("hole", &root);
      Hole& hole = holeObject.AddComponent<Hole>();
      SceneObject& shapeObject = World().CreateObject("shape", &holeObject);
      auto& shape = shapeObject.AddComponent<PolygonCollider2D>();
      shape.SetPathCount(2);
      shape.SetPath(0, Square(0, 0, 2));
      shape.SetPath(1, Square(0, 0, 5));  // only path 0 of a hole counts
      holeObject.GetTransform().SetLocalPosition({corner.x, corner.y, 0});
      hole._holeCollider2D = &shape;
      ground->_holes.push_back(&hole);
    }
    ground->_keepUpdated = keepUpdated;
    World().EndBuild(root);
    Step();
    return *ground;
  }
  // Measures in the mesh's own space, so the root's placement does not change the result. Needs
  // `ground` set and built first.
  float Area() const { return MeshArea(*ground->_meshCollider3D->Mesh()); }
  GroundWithHoles* ground = nullptr;
};

TEST_F(GroundTest, HolesAreCutOutOfTheOutlineAndExtraPathsDropped) {
  Make({{1, 1}, {6, 6}}, false, 3);
  // The outline and two holes make 3; the three extra paths set in Make() are gone, or there would
  // be more.
  EXPECT_EQ(ground->_groundCollider2D->PathCount(), 3);
  EXPECT_NEAR(Area(), 100 - 4 - 4, 1e-3f);
  EXPECT_EQ(ground->_meshCollider3D->Object().GetTransform().LocalScale(), Vec3(1.0f));
  const render::MeshData* visible = ground->_meshFilter3D->RunTimeMesh();
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->positions, ground->_meshCollider3D->Mesh()->vertices) << "one mesh for both";
  EXPECT_EQ(visible->indices, ground->_meshCollider3D->Mesh()->indices);
}

TEST_F(GroundTest, NoHolesGiveThePlainOutline) {
  Make({}, false, 2);
  EXPECT_EQ(ground->_groundCollider2D->PathCount(), 1);
  EXPECT_NEAR(Area(), 100, 1e-3f);
}

TEST_F(GroundTest, AHoleIsShiftedByItsOwnLocalZAlongWorldY) {
  Make({{4, 4}}, false);
  Hole* hole = ground->_holes[0];
  hole->GetTransform().SetLocalPosition({4, 4, 3});
  // Switched on only now, so the next step is what picks up the hole's new place.
  ground->_keepUpdated = true;
  Step();
  // Path 0 is the outline, so hole 0 is found at path 1.
  const PolygonPath path = ground->_groundCollider2D->GetPath(1);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_NEAR(path[0].x, 4, 1e-4f);
  EXPECT_NEAR(path[0].y, 7, 1e-4f) << "4 from its place, 3 from its z";
}

struct Placement {
  const char* name;
  Vec3 position;
  Vec3 euler;
};

class PlacedGround : public GroundTest, public ::testing::WithParamInterface<Placement> {
 protected:
  /// Whether some vertex of the built mesh lies at `world`.
  bool MeshHasVertexAt(const Vec3& world) const {
    // Vertices are stored in the surface's local space and must go through its transform before
    // they can be compared with a world point.
    const Transform& surface = ground->_meshCollider3D->GetTransform();
    for (const Vec3& v : ground->_meshCollider3D->Mesh()->vertices)
      if (Distance(surface.TransformPoint(v), world) < 1e-3f) return true;
    return false;
  }
};

// Guards against the root's placement being applied twice or not at all. With the root moved to
// (2, 3), outline corner (10, 10) belongs at (12, 13); applied twice it would land at (14, 16).
// Turned by 90 degrees as well, corner (10, 0) belongs at (2, 13).
TEST_P(PlacedGround, TheOutlineAndTheCutsFollowTheGroundOnce) {
  Make({{4, 4}}, false, 0, GetParam().position, GetParam().euler);
  const Transform& root = ground->GetTransform();
  for (const Vec2& corner : Square(0, 0, 10))
    EXPECT_TRUE(MeshHasVertexAt(root.TransformPoint({corner.x, corner.y, 0}))) << "outline " << corner.x << ", " << corner.y;
  const PolygonCollider2D& hole = *ground->_holes[0]->HoleCollider2D();
  for (const Vec2& corner : hole.GetPath(0))
    EXPECT_TRUE(MeshHasVertexAt(hole.GetTransform().TransformPoint({corner.x, corner.y, 0})))
        << "the cut lies under its hole: " << corner.x << ", " << corner.y;
  // Moving and turning keep areas, so each placement expects the same 96.
  EXPECT_NEAR(Area(), 100 - 4, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacedGround,
                         ::testing::Values(Placement{"AtTheOrigin", Vec3(0.0f), Vec3(0.0f)},
                                           Placement{"Moved", Vec3(2, 3, 0), Vec3(0.0f)},
                                           Placement{"MovedAndTurned", Vec3(2, 3, 0), Vec3(0, 0, 90)}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(GroundTest, RebuildsInThePhysicsStepOnlyWhenKeptUpdatedAndAHoleMoved) {
  Make({{1, 1}}, false);
  const int builds = ground->BuildCount();
  // From here the 2 by 2 hole covers 9 to 11 on both axes, and only the 1 by 1 corner up to 10
  // lies on the ground. A rebuild therefore gives 100 - 1 = 99, while the old mesh stays at 100 -
  // 4 = 96.
  ground->_holes[0]->GetTransform().SetLocalPosition({9, 9, 0});
  Step(5);
  EXPECT_EQ(ground->BuildCount(), builds) << "not kept updated: the ground stays as built";
  EXPECT_NEAR(Area(), 96, 1e-3f);
  ground->_keepUpdated = true;
  Step();
  EXPECT_GT(ground->BuildCount(), builds);
  EXPECT_NEAR(Area(), 99, 1e-3f) << "a hole hanging over the edge cuts only what it covers";
}

// A ground kept updated is rebuilt every step while a hole slides; a car parked away from the hole must stay
// where it is and as it is turned, as it would on a ground that never changes.
TEST_F(GroundTest, ARestingCarStaysPutWhileAHoleSlidesElsewhere) {
  // Set up by hand and not through Make(), because the surface has to lie flat for a car to rest
  // on it.
  frameStep = 1.0 / 60.0;
  SceneObject& root = World().BeginBuild("ground");
  ground = &root.AddComponent<GroundWithHoles>();
  auto& outline = root.AddComponent<PolygonCollider2D>();
  outline.SetPathCount(1);
  outline.SetPath(0, Square(-10, -10, 20));
  ground->_groundCollider2D = &outline;
  SceneObject& surface = World().CreateObject("surface", &root);
  surface.GetTransform().SetLocalEuler({90, 0, 0});  // the outline's y runs along world z, the face up
  ground->_meshCollider3D = &surface.AddComponent<MeshCollider>();
  ground->_meshFilter3D = &surface.AddComponent<render::MeshRenderer>();
  SceneObject& holeObject = World().CreateObject("hole", &root);
  Hole& hole = holeObject.AddComponent<Hole>();
  auto& holeShape = holeObject.AddComponent<PolygonCollider2D>();
  holeShape.SetPathCount(1);
  holeShape.SetPath(0, Square(-1.6f, -1.8f, 3.2f));
  hole._holeCollider2D = &holeShape;
  ground->_holes.push_back(&hole);
  ground->_keepUpdated = true;
  World().EndBuild(root);

  SceneObject& car = World().BeginBuild("car");
  // Half of the box's 1.2 height is 0.6, so the car starts with its underside right on the ground
  // at y = 0.
  car.GetTransform().SetPosition({1.0f, 0.6f, 5.0f});
  car.GetTransform().SetEuler({0, 180, 0});
  auto& body = car.AddComponent<Rigidbody>();
  body.SetMass(8);
  body.SetAngularDrag(2);
  auto& box = car.AddComponent<BoxCollider>();
  box.SetSize({1.6f, 1.2f, 3.4f});
  auto material = std::make_shared<PhysicMaterial>();
  material->friction = 0.25f;
  // Asks for the lower of the two touching frictions, so the car has little grip to hide a push
  // from the ground.
  material->frictionCombine = PhysicCombine::Minimum;
  box.SetMaterial(material);
  World().EndBuild(car);

  // One second at 60 frames a second, so the landing itself is not counted as drift.
  Step(60);  // settled
  const Vec3 rested = car.GetTransform().Position();
  const float restedYaw = car.GetTransform().Euler().y;
  const int builds = ground->BuildCount();
  for (int frame = 0; frame < 400; ++frame) {
    // Runs from -6 towards 6 in steps of 0.06 and jumps back at frame 200, so the hole crosses the
    // ground twice.
    const float x = -6.0f + 12.0f * static_cast<float>(frame % 200) / 200.0f;
    // At y = -5 the hole covers world z from -6.8 to -3.6, while the car covers 3.3 to 6.7, so the
    // cut never reaches under it.
    holeObject.GetTransform().SetLocalPosition({x, -5.0f, 0.0f});
    Step();
  }
  // Without this, a ground that was never rebuilt would pass the two checks below and prove
  // nothing.
  ASSERT_GT(ground->BuildCount(), builds + 300) << "the ground was rebuilt as the hole slid";
  // The limit covers all 400 frames together, so even a nudge of 0.00001 a frame in one direction
  // would exceed it.
  EXPECT_LT(Distance(car.GetTransform().Position(), rested), 2e-3f);
  EXPECT_NEAR(car.GetTransform().Euler().y, restedYaw, 0.1f) << "degrees";
}

}  // namespace
}  // namespace tl::game
