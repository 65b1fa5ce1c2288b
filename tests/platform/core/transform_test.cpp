// Math conventions: Euler angles compose z, then x, then y and read back in [0, 360); look-at; placement.
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Pins down how rotations, look-at and parent-child placement work, with numbers that can be
// followed by hand. The first tests call the math functions directly; the later ones place scene
// objects in a world and read their transforms back, relying on the same conventions. Results are
// compared one component at a time within a tolerance, since rotations leave rounding errors, and
// angles in degrees get a wider one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
  Vec3 euler;
  Vec3 axis;
  Vec3 expected;  // the rotated axis
};

TEST(MathConventions, EulerAnglesTurnTheAxesAsTheSceneDataExpects) {
  // The mixed rows tell the order of turns apart. For {90, 90, 0}, x first turns up to forward and
  // y then turns forward to right, giving {1, 0, 0}; with y first, up would stay up and then end
  // as forward.
  const EulerCase cases[] = {
      {{0, 90, 0}, axis::kForward, {1, 0, 0}},   // +y turns forward to the right
      {{90, 0, 0}, axis::kForward, {0, -1, 0}},  // +x tips forward down
      {{0, 0, 90}, axis::kRight, {0, 1, 0}},     // +z turns right to up
      {{90, 90, 0}, axis::kUp, {1, 0, 0}},       // x first, then y
      {{90, 0, 90}, axis::kRight, {0, 0, 1}},    // z first, then x
      {{0, 180, 0}, axis::kForward, {0, 0, -1}},
  };
  for (const EulerCase& c : cases) {
    // All rows fail on the same line, so the angles are printed to tell which one it was.
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.euler.x, c.euler.y, c.euler.z}));
    ExpectNear(FromEuler(c.euler) * c.axis, c.expected);
  }
}

TEST(MathConventions, EulerAnglesReadBackWrappedIntoTheFullTurn) {
  // Angles outside the range come back as the same turn inside it: -10 + 360 = 350 and 370 - 360 =
  // 10.
  const std::pair<Vec3, Vec3> cases[] = {
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, 370, 0}, {350, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{10, 200, 300}, {10, 200, 300}},
      {{90, 30, 0}, {90, 30, 0}},  // straight down: all the turn is read into y
  };
  for (const auto& [given, expected] : cases) {
    const Vec3 read = ToEuler(FromEuler(given));
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{read.x, read.y, read.z}));
    ExpectNear(read, expected, 1e-2f);
    for (int i = 0; i < 3; ++i) {
      // Checked exactly, beside the near comparison: a tiny negative angle plus 360 can round to
      // 360.0f, which the half-open range excludes.
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
    }
  }
}

TEST(MathConventions, LookRotationPointsForwardAtTheTargetWithTheGivenUp) {
  // Halfway between forward and right, hence 45 degrees about y.
  ExpectNear(ToEuler(LookRotation({1, 0, 1})), {0, 45, 0}, 1e-3f);
  // Looking straight down needs an up that is not parallel to the view, so z is given.
  const Quat down = LookRotation({0, -1, 0}, {0, 0, 1});
  ExpectNear(down * axis::kForward, {0, -1, 0});
  ExpectNear(down * axis::kUp, {0, 0, 1});
  // This up is square to the view but not of unit length; it is kept as a direction and comes back
  // normalised.
  const Quat tilted = LookRotation({0, 0, 1}, {1, 1, 0});
  ExpectNear(tilted * axis::kUp, glm::normalize(Vec3(1, 1, 0)));
  // A zero vector has no direction, so the answer is no rotation at all, compared exactly.
  EXPECT_EQ(LookRotation({0, 0, 0}), kIdentity);
}

class TransformTest : public testing::HeadlessTest {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessToldNot) {
  SceneObject& parent = World().CreateObject("parent");
  parent.GetTransform().SetLocal({1, 2, 3}, FromEuler({0, 90, 0}), {2, 2, 2});
  SceneObject& child = World().CreateObject("child");
  child.GetTransform().SetPositionAndRotation({5, 0, 0}, FromEuler({0, 30, 0}));

  child.SetParent(&parent);
  ExpectNear(child.GetTransform().Position(), {5, 0, 0});
  ExpectNear(child.GetTransform().Euler(), {0, 30, 0}, 1e-3f);
  ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
  // Worked back from the world: (5, 0, 0) - (1, 2, 3) = (4, -2, -3). Undoing the parent's quarter
  // turn about y gives (3, -2, 4), and halving for its scale of 2 gives (1.5, -1, 2).
  ExpectNear(child.GetTransform().LocalPosition(), {1.5f, -1.0f, 2.0f});

  SceneObject& other = World().CreateObject("other");
  other.GetTransform().SetLocalPosition({1, 0, 0});
  // With false the local position stays {1, 0, 0}, and the object moves in the world instead.
  other.SetParent(&parent, false);
  ExpectNear(other.GetTransform().Position(), parent.GetTransform().TransformPoint({1, 0, 0}));
}

TEST_F(TransformTest, PointTransformsGoBothWays) {
  SceneObject& o = World().CreateObject("o");
  o.GetTransform().SetLocal({0, 1, 0}, FromEuler({0, 90, 0}), {1, 1, 3});
  const Vec3 world = o.GetTransform().TransformPoint({0, 0, 1});
  // Scale, then turn, then move: {0, 0, 1} becomes {0, 0, 3}, then {3, 0, 0}, then {3, 1, 0}.
  ExpectNear(world, {3, 1, 0});
  ExpectNear(o.GetTransform().InverseTransformPoint(world), {0, 0, 1});
  ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
  // The target is at the object's own height, so the new forward has no vertical part.
  o.GetTransform().LookAt({0, 1, -5});
  ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
}

TEST_F(TransformTest, ChangedFlagIsSetByEveryChangeAlsoThroughAParentAndNeverCleared) {
  SceneObject& parent = World().CreateObject("parent");
  SceneObject& child = World().CreateObject("child", &parent);
  // Cleared by hand so that only later changes can set it; the step after it shows that an idle
  // frame does not.
  child.GetTransform().SetHasChanged(false);
  Step();
  EXPECT_FALSE(child.GetTransform().HasChanged());
  // Only the parent is touched, yet the child's place in the world moves with it.
  parent.GetTransform().SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(child.GetTransform().HasChanged());
  Step(3);
  EXPECT_TRUE(child.GetTransform().HasChanged()) << "the engine never clears it";
}

TEST_F(TransformTest, ComponentLookupsFollowTheHierarchy) {
  struct Marker : Component {};
  SceneObject& root = World().CreateObject("root");
  SceneObject& middle = World().CreateObject("middle", &root);
  SceneObject& leaf = World().CreateObject("leaf", &middle);
  auto& top = root.AddComponent<Marker>();
  auto& mid = middle.AddComponent<Marker>();
  // The leaf has no marker of its own, so the search climbs to the nearest one and stops before
  // the root's.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &mid);
  // The search starts with the object itself, so the root's own marker wins over the one below.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &top);
  middle.SetActive(false);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &mid) << "parent lookups do not care about activity";
  // Switching middle off hides its marker from the default search, which leaves the root's;
  // passing true counts both.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(World().FindFirstObjectOfType<Marker>(), &top);
  root.SetActive(false);
  EXPECT_EQ(World().FindFirstObjectOfType<Marker>(), nullptr) << "only active objects are found";
}

}  // namespace
}  // namespace tl
