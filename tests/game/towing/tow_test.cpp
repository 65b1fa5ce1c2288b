// The tow's reeling speed and rope pull, its winch drum, the loading animation's timing, and the win rule over
// several tows.
#include <algorithm>
#include <cmath>

#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "game/towing/winch_drum.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/particle_rope.h"
#include "platform/tween/tween.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

// Plays towing levels frame by frame: a test builds a level, hooks tows to cars, then holds or
// lifts the touch and steps the world while it reads speeds, positions and parents. The reeling
// test recomputes each step's speed from the tow's own tuning and checks it against both the speed
// and the rope length. The others wait for a car to arrive or a tow to complete and measure from
// that moment. With a 0.02 s frame, a count of frames converts directly to seconds.
class TowTest : public TowingWorld {
 protected:
  TowTest() { frameStep = 0.02; }  // one physics step a frame
};

TEST_F(TowTest, ReelingRampsUpWhileHeldRunsDownAfterAndPullsTheRopeByStepTimesSpeed) {
  struct Row {
    float acceleration;
    float deacceleration;
    float maxPullSpeed;
  };
  // At a 0.02 s step the first row gains 0.12 a step: 15 held steps reach 1.8, the release loses
  // 0.2 a step and is at zero after nine, and the last five steps reach 0.6. The zero rows never
  // start, or never slow down. In the last row one step is worth 4, past the cap of 3, so both
  // limits are hit in a single step.
  const Row rows[] = {{6, 10, 4.5f}, {0, 10, 4.5f}, {6, 0, 4.5f}, {200, 200, 3}};
  for (const Row& row : rows) {
    BuildLevel("levels/templates/level_03.json");  // a particle rope
    Tow& tow = TowAt(0);
    tow._acceleration = row.acceleration;
    tow._deacceleration = row.deacceleration;
    tow._maxPullSpeed = row.maxPullSpeed;
    Attach(0, 0);
    Attach(1, 1);  // the hold reels once every hook is on its car
    const ParticleRope& rope = *Level().GetComponentInChildren<ParticleRope>();
    const float step = static_cast<float>(World().FixedDeltaTime());
    float expected = 0.0f;
    // Held for 15 steps, let go for 10, held again for 5: the speed goes on from where it was.
    const int phases[][2] = {{1, 15}, {0, 10}, {1, 5}};
    for (const auto& [held, steps] : phases) {
      if (held)
        Hold();
      else
        Lift();
      for (int i = 0; i < steps; ++i) {
        const float restBefore = rope.RestLength();
        // Read before the step, so the expected speed builds on the tow's own last value and
        // rounding does not pile up over the phases.
        const float speedBefore = tow.PullSpeed();
        Step();
        expected = held ? std::min(speedBefore + row.acceleration * step, row.maxPullSpeed)
                        : std::max(speedBefore - row.deacceleration * step, 0.0f);
        ASSERT_FLOAT_EQ(tow.PullSpeed(), expected) << "acceleration " << row.acceleration << ", slow-down "
                                                   << row.deacceleration;
        ASSERT_GE(tow.PullSpeed(), 0.0f);
        ASSERT_LE(tow.PullSpeed(), row.maxPullSpeed);
        // The rope shortens by the speed after this step's change, not the one before it. The
        // comparison is exact, so the product has to be formed in single precision just as here.
        ASSERT_EQ(rope.RestLength(), restBefore - step * tow.PullSpeed()) << "pulled by exactly step x speed";
      }
    }
    // The level goes before the next row builds its own; the tow and rope references belong to it
    // and are fetched again on each pass.
    Lift();
    Destroy(Level());
    Step();
  }
}

TEST_F(TowTest, TheTruckCompletesTwoAndAHalfSecondsAfterItsCarArrives) {
  BuildLevel("levels/templates/level_06.json");
  Attach(0, 2);
  Attach(1, 0);
  Attach(2, 1);
  Hold();
  // Tow 1 pulls car 0, while tows 0 and 2 pull cars 2 and 1, so either of those two may be the
  // first in.
  ASSERT_TRUE(PlayUntil([&] { return CarAt(1).ArivedToTow() || CarAt(2).ArivedToTow(); }, 10.0));
  const double firstArrival = World().Time();
  EXPECT_FALSE(CarAt(0).ArivedToTow()) << "the middle car is the farthest";
  const float middleSpeed = TowAt(1).PullSpeed();
  const Vec3 middleCar = CarAt(0).GetTransform().Position();
  Step(5);
  // Exact equality works because a held reel stays at its cap once it gets there, and the middle
  // tow has reached it by the first arrival.
  EXPECT_EQ(TowAt(1).PullSpeed(), middleSpeed) << "the other tows go on pulling on the same touch";
  EXPECT_LT(CarAt(0).GetTransform().Position().z, middleCar.z);

  ASSERT_TRUE(PlayUntil([&] { return TowAt(0).Completed() || TowAt(2).Completed(); }, 5.0));
  // The tolerance of 0.05 s is two and a half frames, since both moments are only seen at the end
  // of a frame.
  EXPECT_NEAR(World().Time() - firstArrival, 2.5, 0.05);
  EXPECT_TRUE(game->isGameStarted()) << "the level is won only when the last tow completes";
  EXPECT_TRUE(PlayUntilTheEnd(10.0));
  EXPECT_TRUE(TowAt(0).Completed() && TowAt(1).Completed() && TowAt(2).Completed());
}

TEST_F(TowTest, TheLoadingAnimationLiftsTheCarOntoTheHandleAndTurnsBack) {
  BuildLevel("levels/templates/level_01.json");
  Tow& tow = TowAt(0);
  TargetCar& car = CarAt(0);
  // Taken before the handle has moved, to compare with where it ends.
  const Quat restingHandle = tow._handle->GetTransform().Rotation();
  Attach(0, 0);
  Hold();
  ASSERT_TRUE(PlayUntil([&] { return car.ArivedToTow(); }, 10.0));
  // The touch is let go here, so the rest of the animation has to run without it.
  Lift();
  EXPECT_NE(car.Object().Parent(), tow._handle.Get());
  Step(static_cast<int>(1.0 / frameStep) + 1);  // the handle has turned to the car and taken it
  EXPECT_EQ(car.Object().Parent(), tow._handle.Get());
  EXPECT_TRUE(car.Object().GetComponent<Rigidbody>()->IsKinematic());
  const Vec3 belowTip = tow._handleTip->GetTransform().Position() - Vec3(0, 1.5f, 0);
  Step(static_cast<int>(0.5 / frameStep));
  // Starts at the present height, so the loop can only lower it and catches the bottom of the
  // bounce between two resting positions.
  float lowest = car.GetTransform().Position().y;
  for (int frame = 0; frame < static_cast<int>(0.28 / frameStep) + 1; ++frame) {
    Step();
    lowest = std::min(lowest, car.GetTransform().Position().y);
  }
  EXPECT_LT(lowest, belowTip.y - 0.1f) << "landing, the car bounces once";
  EXPECT_LT(Distance(car.GetTransform().Position(), belowTip), 0.01f) << "and rests under the tip";
  // About 91 frames, 1.82 s, have passed since the arrival, so some 0.7 s of the two and a half
  // are left and the limit of 2 s is ample.
  ASSERT_TRUE(PlayUntil([&] { return tow.Completed(); }, 2.0));
  EXPECT_LT(AngleBetween(tow._handle->GetTransform().Rotation(), restingHandle), 0.5f)
      << "the handle ends facing the way it faced before";
  EXPECT_EQ(car.Object().Parent(), tow._handle.Get()) << "carrying the car";
}

TEST_F(TowTest, TheWinchDrumTurnsWithTheRopeReeledInAndStopsWithIt) {
  BuildLevel("levels/templates/level_01.json");
  Tow& tow = TowAt(0);
  const game::WinchDrum* drum = Level().GetComponentInChildren<game::WinchDrum>();
  ASSERT_TRUE(drum) << "every truck has a drum";
  Attach(0, 0);
  Step(10);
  EXPECT_EQ(drum->Turned(), 0.0f) << "still while nobody holds";
  Hold();
  // Equality is reached exactly because the speed is clamped to the maximum, not merely brought
  // near it.
  ASSERT_TRUE(PlayUntil([&] { return tow.PullSpeed() == tow._maxPullSpeed; }, 3.0));
  const float step = static_cast<float>(frameStep);
  const auto turnOfAFrame = [&] {
    const float before = drum->Turned();
    Step();
    // The angle wraps at a full turn, so the difference is brought back into 0 to 360: from 350 to
    // 5 gives -345, plus 360 is 15.
    return std::fmod(drum->Turned() - before + 360.0f, 360.0f);
  };
  EXPECT_NEAR(turnOfAFrame(), drum->DegreesFor(tow._maxPullSpeed * step), 0.01f) << "one turn per circumference reeled";
  Lift();
  ASSERT_TRUE(PlayUntil([&] { return tow.PullSpeed() == 0.0f; }, 3.0));
  // One frame passes after the speed reads zero, so the frame measured next lies wholly after the
  // stop.
  Step();
  EXPECT_EQ(turnOfAFrame(), 0.0f) << "stops with the reel";
}

}  // namespace
}  // namespace tl::testing
