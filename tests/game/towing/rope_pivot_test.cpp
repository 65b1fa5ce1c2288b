// A particle rope measures the hook's drag from its own hitch wherever its truck stands: before the rope
// touches anything else, its pivot is the hitch, on every shipped level.
#include "game/flow/level_data.h"
#include "game/towing/rope_for_particles.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class RopePivot : public TowingWorld {};

TEST_F(RopePivot, EveryParticleRopeStartsPivotingAtItsHitch) {
  int ropes = 0;
  ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
    Step(5);
    for (const RopeForParticles* rope : holder.GetComponentsInChildren<RopeForParticles>()) {
      ++ropes;
      EXPECT_EQ(rope->LastCollisionPosition(), rope->GetTransform().Position())
          << level.levelName << ": \"" << rope->Object().Name() << "\"";
    }
  });
  EXPECT_GE(ropes, 3) << "the pole level and the two-hitch level have particle ropes";
}

}  // namespace
}  // namespace tl::testing
