// Every shipped level fits the main camera: each hook, car and truck shows on the portrait screen, clear of
// its edges, so a player can reach all of them.
#include "game/flow/level_data.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/application.h"
#include "platform/data/data.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class LevelFraming : public TowingWorld {};

TEST_F(LevelFraming, EveryHookCarAndTruckOfEveryLevelIsOnScreen) {
  const auto order = data::LoadAsset<LevelOrder>("levels/level_order.json");
  ASSERT_TRUE(order);
  const float width = static_cast<float>(app::ScreenWidth());
  const float height = static_cast<float>(app::ScreenHeight());
  constexpr float kMargin = 20.0f;  // pixels
  for (const auto& level : order->levelOrder) {
    SceneObject& holder = BuildLevel(*level);
    auto check = [&](const SceneObject& object, const char* what) {
      const Vec2 p = ScreenOf(object.GetTransform().Position());
      EXPECT_TRUE(p.x > kMargin && p.x < width - kMargin && p.y > kMargin && p.y < height - kMargin)
          << level->levelName << ": " << what << " \"" << object.Name() << "\" shows at " << p.x << ", " << p.y;
    };
    for (const Tow* tow : holder.GetComponentsInChildren<Tow>()) {
      check(tow->Object(), "truck");
      check(tow->Anchor()->Object(), "hook");
    }
    for (const TargetCar* car : holder.GetComponentsInChildren<TargetCar>()) check(car->Object(), "car");
    Destroy(holder);
    Step();
  }
}

}  // namespace
}  // namespace tl::testing
