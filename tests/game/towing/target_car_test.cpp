// A target car's speed rules, its waiting kinematic until first pulled, its arrival only at its own tow, its
// freezing once the level is lost, and its marker.
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/physics/rigidbody.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class TargetCarTest : public TowingWorld {
 protected:
  TargetCarTest() { frameStep = 0.02; }
  // Needs a Rigidbody on the car's own object; the pointer is dereferenced unchecked.
  static Rigidbody& Body(TargetCar& car) { return *car.Object().GetComponent<Rigidbody>(); }
};

TEST_F(TargetCarTest, SpeedIsHeldToTheLimitAlwaysAndSlowsDownOnlyWhileNotPulled) {
  BuildLevel("levels/templates/level_01.json");
  TargetCar& car = CarAt(0);
  Attach(0, 0);
  Rigidbody& body = Body(car);
  const float step = static_cast<float>(World().FixedDeltaTime());
  struct Row {
    const char* what;
    bool pulled;
    float maxSpeed, deacceleration, angularDeacceleration;
    Vec3 velocity, spin;
    Vec3 expectedVelocity, expectedSpin;
  };
  // In the first row (6, 0, 8) has length 10 and is scaled to 5, keeping its direction: (3, 0, 4).
  // In the third, 10 is first cut to 5, then loses 10 times the step: with a step of 0.02 s that
  // leaves 4.8, and the spin goes from 3 to 2.9. In the last, 1000 * 0.02 = 20 exceeds the speed
  // of 2, so the result is clamped at zero.
  const Row rows[] = {
      {"too fast while pulled: cut to the limit", true, 5, 4, 4, {6, 0, 8}, {0, 1, 0}, {3, 0, 4}, {0, 1, 0}},
      {"slower while pulled: left alone", true, 5, 4, 4, {1, 0, 2}, {0, 2, 0}, {1, 0, 2}, {0, 2, 0}},
      {"not pulled: limited, then slowed by the step's share", false, 5, 10, 5, {0, 0, -10}, {0, -3, 0},
       {0, 0, -(5 - 10 * step)}, {0, -(3 - 5 * step), 0}},
      {"no slow-down keeps the speed", false, 5, 0, 0, {1, 0, 1}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}},
      {"a large slow-down stops, never reverses", false, 5, 1000, 1000, {2, 0, 0}, {0, 4, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    car._maxSpeed = row.maxSpeed;
    car._deacceleration = row.deacceleration;
    car._angularDeacceleration = row.angularDeacceleration;
    // The attached car hears of pulling through its tow's events, so raising them switches its
    // state without a real pull disturbing the speeds.
    if (row.pulled)
      TowAt(0).OnPull.Raise();
    else
      TowAt(0).OnStop.Raise();
    body.SetVelocity(row.velocity);
    body.SetAngularVelocity(row.spin);
    // Called directly instead of stepping the world, so neither gravity nor contacts alter the
    // speeds before they are read.
    car.FixedUpdate();
    EXPECT_LT(Distance(body.Velocity(), row.expectedVelocity), 1e-4f) << row.what;
    EXPECT_LT(Distance(body.AngularVelocity(), row.expectedSpin), 1e-4f) << row.what;
  }
}

TEST_F(TargetCarTest, ACarWaitsKinematicUntilFirstPulledAndStaysDynamic) {
  BuildLevel("levels/templates/level_05.json");
  TargetCar& car = CarAt(0);
  ASSERT_TRUE(Body(car).IsKinematic());
  const Vec3 parked = car.GetTransform().Position();
  Attach(0, 0);
  Attach(1, 1);  // the hold reels once every hook is on its car
  Step(50);
  EXPECT_TRUE(Body(car).IsKinematic()) << "attaching is not pulling";
  EXPECT_EQ(car.GetTransform().Position(), parked) << "a kinematic car on the slope stays put";
  Hold();
  Step();
  EXPECT_FALSE(Body(car).IsKinematic());
  Lift();
  Step(5);
  EXPECT_FALSE(Body(car).IsKinematic());
}

TEST_F(TargetCarTest, ACarArrivesOnlyAtItsOwnTowAndOnce) {
  BuildLevel("levels/templates/level_02.json");
  TargetCar& car = CarAt(1);  // the left car, for the left tow
  // The hooks are crossed: tow 0 takes car 1 and tow 1 takes car 0.
  Attach(0, 1);
  Attach(1, 0);
  auto park = [&](const Tow& tow) {
    // Moves the car straight into the tow's arrival zone, then runs a few frames so that physics
    // can notice the overlap.
    car.GetTransform().SetPosition(tow.GetTransform().Position() + Vec3(0, 0.6f, 3.0f));
    Step(3);
  };
  park(TowAt(1));
  EXPECT_FALSE(car.ArivedToTow()) << "the other tow's arrival zone does not count";
  // Out of both zones again, so the next park counts as a fresh entry.
  car.GetTransform().SetPosition({-2.2f, 0.6f, 9});
  Step(3);
  park(TowAt(0));
  EXPECT_TRUE(car.ArivedToTow());
  // Leaves and comes back after arriving, to show that a second entry does not load the car again.
  car.GetTransform().SetPosition({-2.2f, 0.6f, 9});
  Step(3);
  park(TowAt(0));
  ASSERT_TRUE(PlayUntil([&] { return TowAt(0).Completed(); }, 4.0));
  // Runs on for another 3 s, about 150 frames, so that a repeated load would have time to show.
  Step(int(3.0 / frameStep));
  EXPECT_EQ(car.Object().Parent(), TowAt(0)._handle.Get()) << "loaded once, by its own truck";
}

TEST_F(TargetCarTest, EveryCarFreezesOnceTheLevelIsLost) {
  BuildLevel("levels/templates/level_02.json");
  Attach(0, 1);
  Attach(1, 0);
  Hold();
  Step(20);
  game->LoseGame();
  Step();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Body(CarAt(i)).IsKinematic());
    // Both values are taken one frame after the loss, then compared exactly ten frames later: the
    // car must not creep at all.
    const Vec3 frozen = CarAt(i).GetTransform().Position();
    const float rope = TowAt(i).PullSpeed();
    Step(10);
    EXPECT_EQ(CarAt(i).GetTransform().Position(), frozen);
    EXPECT_EQ(TowAt(i).PullSpeed(), rope) << "a failed tow leaves its speed as it was";
  }
}

TEST_F(TargetCarTest, TheMarkerPulsesWhileTheHookHoversAndHidesAtTheAttach) {
  BuildLevel("levels/templates/level_01.json");
  TargetCar& car = CarAt(0);
  SceneObject& marker = *car._anchorSprite;
  const Vec3 resting = marker.GetTransform().LocalScale();
  // The false keeps the finger down, so the hook hovers over the car without attaching.
  DragHookTo(*TowAt(0).Anchor(), car.GetTransform().Position(), false);
  // 0.3 / 0.02 is about 15 frames. The cast drops any fraction, and the extra frame makes sure the
  // full 0.3 s has passed.
  Step(static_cast<int>(0.3 / frameStep) + 1);
  EXPECT_LT(Distance(marker.GetTransform().LocalScale(), resting * 1.3f), 1e-4f);
  fingers->MoveFinger(0, ScreenOf(car.GetTransform().Position() + Vec3(4, 0, 0)));
  Step(static_cast<int>(0.3 / frameStep) + 2);
  EXPECT_LT(Distance(marker.GetTransform().LocalScale(), resting), 1e-4f) << "the hook left: back to size";
  // The first drag has to end before Attach starts its own.
  fingers->ReleaseFinger(0);
  Step();
  Attach(0, 0);
  EXPECT_FALSE(marker.ActiveSelf());
}

}  // namespace
}  // namespace tl::testing
