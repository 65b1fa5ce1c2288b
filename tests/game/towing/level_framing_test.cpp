// Every shipped level fits the main camera: each hook, car and truck shows on the portrait screen, clear of
// its edges, so a player can reach all of them.
#include <algorithm>

#include "game/flow/level_data.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/application.h"
#include "platform/physics/sphere_collider.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class LevelFraming : public TowingWorld {};

TEST_F(LevelFraming, EveryHookCarAndTruckOfEveryLevelIsOnScreen) {
  const int shownWidth = app::ScreenWidth(), shownHeight = app::ScreenHeight();
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{540, 960}, Screen{1080, 2400}}) {
    app::SetScreenSize(screen.width, screen.height);
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float margin = 0.02f * width;  // clear of the edge by a fingertip's part
    ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
      auto check = [&](const SceneObject& object, const char* what) {
        const Vec2 p = ScreenOf(object.GetTransform().Position());
        EXPECT_TRUE(p.x > margin && p.x < width - margin && p.y > margin && p.y < height - margin)
            << screen.width << " x " << screen.height << ", " << level.levelName << ": " << what << " \""
            << object.Name() << "\" shows at " << p.x << ", " << p.y;
      };
      for (const Tow* tow : holder.GetComponentsInChildren<Tow>()) {
        check(tow->Object(), "truck");
        check(tow->Anchor()->Object(), "hook");
      }
      for (const TargetCar* car : holder.GetComponentsInChildren<TargetCar>()) check(car->Object(), "car");
    });
  }
  app::SetScreenSize(shownWidth, shownHeight);
}

TEST_F(LevelFraming, EveryLevelSaysWhatItIsAbout) {
  ForEachShippedLevel([&](const LevelData& level, SceneObject&) {
    EXPECT_FALSE(level.levelName.empty()) << "level " << level.levelIndex;
    EXPECT_FALSE(level.description.empty()) << level.levelName;
  });
}

TEST_F(LevelFraming, NoTwoHooksPressTargetsOverlap) {
  constexpr float kHeldGrowth = 1.3f;  // the marker, and the target under it, grow while a hook is held
  auto reach = [](const Anchor& hook) {
    float radius = 0.0f;
    for (const SphereCollider* sphere : hook.Object().GetComponentsInChildren<SphereCollider>())
      if (sphere->Object().Layer() == sphere->GetRuntime().Layers().NameToLayer("PressTarget"))
        radius = std::max(radius, sphere->Radius());
    return radius;
  };
  ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
    const std::vector<Tow*> tows = holder.GetComponentsInChildren<Tow>();
    for (size_t a = 0; a < tows.size(); ++a)
      for (size_t b = a + 1; b < tows.size(); ++b) {
        const Anchor& first = *tows[a]->Anchor();
        const Anchor& second = *tows[b]->Anchor();
        ASSERT_GT(reach(first), 0.0f) << level.levelName;
        EXPECT_GT(Distance(first.GetTransform().Position(), second.GetTransform().Position()),
                  kHeldGrowth * reach(first) + reach(second))
            << level.levelName << ": hooks " << a << " and " << b;
      }
  });
}

}  // namespace
}  // namespace tl::testing
