// Dropping a hook on a car pulls nothing: until the player holds, every car of every shipped level stays
// where it was when its hook attached.
#include "game/flow/level_data.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class AttachedRest : public TowingWorld {};

TEST_F(AttachedRest, NoCarMovesWhileNobodyHoldsAfterItsHookAttached) {
  constexpr double kWait = 3.0;     // seconds after the last hook attached
  constexpr float kStill = 0.05f;   // world units a car may settle by
  ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
    const size_t tows = holder.GetComponentsInChildren<Tow>().size();
    std::vector<Vec3> attachedAt;
    for (size_t tow = 0; tow < tows; ++tow) {
      Attach(tow, tow);
      ASSERT_TRUE(TowAt(tow).Anchor()->IsAttached()) << level.levelName << ", tow " << tow;
      attachedAt.push_back(CarAt(tow).GetTransform().Position());
    }
    PlayUntil([] { return false; }, kWait);
    for (size_t car = 0; car < tows; ++car)
      EXPECT_LT(Distance(CarAt(car).GetTransform().Position(), attachedAt[car]), kStill)
          << level.levelName << ", car " << car;
  });
}

}  // namespace
}  // namespace tl::testing
