// A particle rope measures the hook's drag from its own hitch wherever its truck stands: before the rope
// touches anything else, its pivot is the hitch, on every shipped level.
#include "game/flow/level_data.h"
#include "game/towing/rope_for_particles.h"
#include "platform/data/data.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class RopePivot : public TowingWorld {};

TEST_F(RopePivot, EveryParticleRopeStartsPivotingAtItsHitch) {
  const auto order = data::LoadAsset<LevelOrder>("levels/level_order.json");
  ASSERT_TRUE(order);
  int ropes = 0;
  for (const auto& level : order->levelOrder) {
    SceneObject& holder = BuildLevel(*level);
    Step(5);
    for (const RopeForParticles* rope : holder.GetComponentsInChildren<RopeForParticles>()) {
      ++ropes;
      EXPECT_EQ(rope->LastCollisionPosition(), rope->GetTransform().Position())
          << level->levelName << ": \"" << rope->Object().Name() << "\"";
    }
    Destroy(holder);
    Step();
  }
  EXPECT_GE(ropes, 3) << "the pole level and the two-hitch level have particle ropes";
}

}  // namespace
}  // namespace tl::testing
