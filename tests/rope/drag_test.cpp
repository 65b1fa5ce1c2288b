// The heart of the game: a truck reels its rope in at a tow's speed and drags a 1000-mass car along the
// rope's path, around a pole, to the truck, at 50 physics steps a second.
#include <gtest/gtest.h>

#include <cmath>

#include "rope_scene.h"

namespace tl::testing {
namespace {

constexpr float kReelSpeed = 6.0f;

class DragTest : public RopeScene {
 protected:
  /// The truck at the origin, the car 10 units away along a path that bends around a pole: the straight
  /// line from the truck to the car passes left of the pole, the rope goes round its right.
  void Build() {
    Floor();
    truck = &Point("Truck", Vec3(0, 0.5f, 0));
    pole = &Pole(0.2f, 4.5f, 0.3f);
    car = &Car(Vec3(-2.5f, 0.5f, 9.5f), 20.0f);
    front = &CarFront(*car);
  }
  float PathToTruck() const { return Distance(front->GetTransform().Position(), truck->GetTransform().Position()); }
  Rigidbody& CarBody() const { return *car->GetComponent<Rigidbody>(); }

  /// Follows the car while the rope reels: the car must come steadily, stay on the floor, and never go
  /// through the pole.
  struct Watch {
    float worstSpeedJump = 0.0f;
    float highest = 0.0f;
    float closestToPole = 1e9f;
    float previousSpeed = 0.0f;
  };
  void Observe(Watch& w) const {
    const Vec3 v = CarBody().Velocity();
    const float speed = Length(Vec3(v.x, 0, v.z));
    w.worstSpeedJump = std::max(w.worstSpeedJump, std::abs(speed - w.previousSpeed));
    w.previousSpeed = speed;
    w.highest = std::max(w.highest, car->GetTransform().Position().y);
  }

  SceneObject* truck = nullptr;
  SceneObject* pole = nullptr;
  SceneObject* car = nullptr;
  SceneObject* front = nullptr;
};

TEST_F(DragTest, AReeledParticleRopeDragsTheCarAroundThePoleToTheTruck) {
  Build();
  // The hook is laid like a player would: from the truck past the pole's right side to the car's front.
  SceneObject& hook = Point("Hook", Vec3(0, 0.5f, 0.5f));
  ParticleRope& rope = Rope(*truck, hook, 0.5f);
  const Vec3 waypoints[] = {Vec3(0.9f, 0.5f, 4.5f), Vec3(0.9f, 0.5f, 5.5f), front->GetTransform().Position()};
  for (const Vec3& to : waypoints) {
    const Vec3 from = hook.GetTransform().Position();
    const int steps = static_cast<int>(std::ceil(Distance(from, to) / 0.1f));
    for (int i = 1; i <= steps; ++i) {
      const Vec3 at = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
      rope.SetRestLength(rope.RestLength() + Distance(hook.GetTransform().Position(), at));
      hook.GetTransform().SetPosition(at);
      Step();
    }
  }
  Step(10);
  const float laid = rope.RestLength();
  EXPECT_GT(laid, 10.0f);
  // Hooked: the end now holds the car, and the truck reels in.
  rope.EndAttachment()->SetTarget(front);
  Watch watch;
  int steps = 0;
  for (; steps < 400 && rope.RestLength() > 2.5f; ++steps) {
    rope.SetRestLength(rope.RestLength() - kReelSpeed * kStep);
    Step();
    Observe(watch);
    for (const Vec3& p : rope.Points())
      watch.closestToPole = std::min(watch.closestToPole, std::hypot(p.x - 0.2f, p.z - 4.5f));
    ASSERT_LT(Distance(rope.Points().back(), front->GetTransform().Position()), 0.05f) << "step " << steps;
  }
  EXPECT_LT(PathToTruck(), 3.5f);  // the car came all the way
  EXPECT_LT(watch.highest, 0.8f);  // it stayed on the floor
  EXPECT_LT(watch.worstSpeedJump, 1.5f);  // no jerks
  EXPECT_GT(watch.closestToPole, 0.3f + rope.radius - 0.05f);  // the rope bent round the pole, not through it
}

TEST_F(DragTest, AReeledWrappingRopeDragsTheCarAroundThePoleToTheTruck) {
  Build();
  SceneObject& hook = Point("Hook", Vec3(0.9f, 0.5f, 6.0f));
  WrappingRope& rope = Wrapping(*truck, hook);
  // The player drags the hook round the pole to the car; the rope pays out as the hook goes.
  const Vec3 from = hook.GetTransform().Position();
  const Vec3 to = front->GetTransform().Position();
  for (int i = 1; i <= 40; ++i) {
    const Vec3 before = hook.GetTransform().Position();
    const Vec3 at = Lerp(from, to, static_cast<float>(i) / 40.0f);
    hook.GetTransform().SetPosition(at);
    rope.Cut(Distance(before, rope.Points().size() > 2 ? rope.Points()[1] : truck->GetTransform().Position()) -
                 Distance(at, rope.Points().size() > 2 ? rope.Points()[1] : truck->GetTransform().Position()),
             WrappingRope::CutDirection::FrontToBack);
    Step();
  }
  ASSERT_EQ(rope.WrapPoints().size(), 1u);
  // Hooked: the rope's back end is now on the car.
  rope.backEnd = front;
  Watch watch;
  int steps = 0;
  for (; steps < 400 && rope.Length() > 2.5f; ++steps) {
    rope.Cut(kReelSpeed * kStep, WrappingRope::CutDirection::FrontToBack);
    Step();
    Observe(watch);
    ASSERT_LT(rope.PathLength(), rope.Length() + 0.1f) << "step " << steps;
  }
  EXPECT_LT(PathToTruck(), 3.5f);
  EXPECT_LT(watch.highest, 0.8f);
  EXPECT_LT(watch.worstSpeedJump, 1.5f);
}

}  // namespace
}  // namespace tl::testing
