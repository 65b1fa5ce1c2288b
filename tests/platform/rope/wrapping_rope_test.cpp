/*
 * Runs the wrapping rope against real colliders: how it bends round a pole, how cutting changes
 * its length, and how it holds a moving body. A test moves an end or sets a velocity, lets Step()
 * update the rope, and reads its state. The fixture's handler stores each OnWrap event and
 * compares the sender with `wrapping`, which must therefore be set before the first step.
 */
#include <gtest/gtest.h>

#include "rope_scene.h"

namespace tl::testing {
namespace {

class WrappingRopeTest : public RopeScene {
 protected:
  void OnWrap(WrappingRope& rope, const std::vector<Vec3>& points) {
    EXPECT_EQ(&rope, wrapping);
    events.push_back(points);
  }
  WrappingRope* wrapping = nullptr;
  std::vector<std::vector<Vec3>> events;
};

TEST_F(WrappingRopeTest, WrapsAroundAPoleAndUnwrapsWhenSwungBack) {
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  SceneObject& hook = Point("Hook", Vec3(-2, 0.5f, 10));
  Pole(0.0f, 5.0f, 0.3f);
  wrapping = &Wrapping(truck, hook);
  wrapping->OnWrap.AddListener(&truck, "record", [this](WrappingRope& r, const std::vector<Vec3>& p) { OnWrap(r, p); });
  for (int i = 0; i <= 40; ++i) {
    hook.GetTransform().SetPosition(Vec3(-2.0f + 0.1f * static_cast<float>(i), 0.5f, 10));
    Step();
  }
  // One event over 41 steps: OnWrap fires when the bends change, not on each step.
  ASSERT_EQ(events.size(), 1u);
  // The event lists the front end and the bends but leaves out the back end, so it has two points
  // where Points() has three.
  ASSERT_EQ(events[0].size(), 2u);
  EXPECT_EQ(events[0][0], truck.GetTransform().Position());
  const Vec3 wrap = events[0][1];
  EXPECT_NEAR(std::hypot(wrap.x, wrap.z - 5.0f), 0.3f + wrapping->radius + 0.03f, 0.03f);
  EXPECT_LT(wrap.x, 0.0f);
  ASSERT_EQ(wrapping->Points().size(), 3u);
  EXPECT_EQ(wrapping->Points()[1], wrap);
  // The back piece sits on the hook and points along the last piece.
  const Transform& piece = wrapping->BackPiece()->GetTransform();
  EXPECT_LT(Distance(piece.Position(), hook.GetTransform().Position()), 1e-4f);
  // A dot product above 0.9999 between unit vectors means they are less than one degree apart.
  EXPECT_GT(Dot(piece.Forward(), SafeNormalize(hook.GetTransform().Position() - wrap)), 0.9999f);

  for (int i = 0; i <= 40; ++i) {
    hook.GetTransform().SetPosition(Vec3(2.0f - 0.1f * static_cast<float>(i), 0.5f, 10));
    Step();
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::vector<Vec3>{truck.GetTransform().Position()});
  EXPECT_EQ(wrapping->Points().size(), 2u);
}

TEST_F(WrappingRopeTest, CutShortensByPositiveAndLengthensByNegativeAmounts) {
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  SceneObject& hook = Point("Hook", Vec3(0, 0.5f, 6));
  WrappingRope& rope = Wrapping(truck, hook);
  EXPECT_FLOAT_EQ(rope.Length(), 6.0f);
  struct Case {
    float amount;
    WrappingRope::CutDirection direction;
    float expected;
  };
  const Case cases[] = {
      {1.5f, WrappingRope::CutDirection::FrontToBack, 4.5f},
      {-2.0f, WrappingRope::CutDirection::FrontToBack, 6.5f},
      {0.5f, WrappingRope::CutDirection::BackToFront, 6.0f},
      {-0.25f, WrappingRope::CutDirection::BackToFront, 6.25f},
      {10.0f, WrappingRope::CutDirection::FrontToBack, 0.0f},
  };
  // The cuts add up on one rope: 6 - 1.5 = 4.5, then 6.5, 6 and 6.25, and the cut of 10 stops at
  // 0. The direction does not affect the length.
  for (const Case& c : cases) {
    rope.Cut(c.amount, c.direction);
    EXPECT_FLOAT_EQ(rope.Length(), c.expected) << c.amount;
  }
}

TEST_F(WrappingRopeTest, ATautRopePullsTheBackEndsBodyAndASlackOneLetsItGo) {
  Floor();
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  // The car's front point is at z = 8.05 - 2.05 = 6, which leaves 0.3 of slack in a rope of 6.3.
  // At 4 units/s that is used up in about four of the ten steps.
  SceneObject& car = Car(Vec3(0, 0.5f, 8.05f));
  SceneObject& front = CarFront(car);
  WrappingRope& rope = Wrapping(truck, front, 6.3f);
  Rigidbody& body = *car.GetComponent<Rigidbody>();
  body.SetVelocity(Vec3(0, 0, 4));
  Step(10);
  // A fifth of a second at up to 4 units/s away from the truck: the rope went taut and holds the car.
  EXPECT_NEAR(rope.PathLength(), 6.3f, 0.02f);
  EXPECT_LT(body.Velocity().z, 0.05f);
  EXPECT_TRUE(rope.Taut());
  // The length becomes 8.3. Ten steps at up to 0.08 each cannot use up the 2 units of new slack.
  rope.Cut(-2.0f, WrappingRope::CutDirection::FrontToBack);
  body.SetVelocity(Vec3(0, 0, 4));
  Step(10);
  EXPECT_FALSE(rope.Taut());
  EXPECT_GT(rope.PathLength(), 6.3f + 0.5f);
}

}  // namespace
}  // namespace tl::testing
