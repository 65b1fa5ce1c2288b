/*
 * Plays a single level from the first drag to the end of the game. The hook is dropped on the car,
 * then a finger is held down for up to 600 frames, 10 s at the default step, or until the game
 * stops. Only then is the finger lifted and the tow expected to be complete.
 */
#include <cstdio>

#include "platform/core/runtime.h"
#include "towing/anchor.h"
#include "towing/target_car.h"
#include "towing/tow.h"
#include "towing/towing_world.h"

namespace tl::testing {
namespace {

class LevelPlay : public TowingWorld {};

TEST_F(LevelPlay, StraightRoad) {
  BuildLevel("levels/templates/straight_road.json");
  Tow& tow = TowAt(0);
  TargetCar& car = CarAt(0);
  std::printf("hook %f %f %f\n", tow.Anchor()->GetTransform().Position().x, tow.Anchor()->GetTransform().Position().y,
              tow.Anchor()->GetTransform().Position().z);
  DragHookTo(*tow.Anchor(), car.AnchorPoint()->GetTransform().Position());
  EXPECT_TRUE(tow.Anchor()->IsAttached());
  Hold();
  for (int i = 0; i < 600 && game->isGameStarted(); ++i) {
    Step();
    // Prints one trace line every 20 frames, a third of a second apart; nothing is checked here.
    if (i % 20 == 0) {
      const Vec3 p = car.GetTransform().Position();
      std::printf("t=%.2f car %.2f %.2f %.2f speed %.2f arrived %d\n", World().Time(), p.x, p.y, p.z, tow.PullSpeed(),
                  car.ArivedToTow());
    }
  }
  Lift();
  EXPECT_FALSE(game->isGameStarted());
  EXPECT_TRUE(tow.Completed());
}

}  // namespace
}  // namespace tl::testing
