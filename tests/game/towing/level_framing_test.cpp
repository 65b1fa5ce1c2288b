// Every shipped level fits the framed camera: each hook, car and truck shows on the portrait screen, clear of
// the interface's top bar and the edges, so a player can see and reach all of them.
#include <algorithm>

#include "game/flow/level_controller.h"
#include "game/flow/level_data.h"
#include "game/framing/level_framer.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/application.h"
#include "platform/physics/sphere_collider.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class ShippedLevels : public TowingWorld {};

// The game's own main scene, whose framer frames each level as the level controller builds it.
class FramedLevels : public TowingWorld {
 protected:
  FramedLevels() : TowingWorld(Services::MainScene, "", 1) {}

  /// Builds level `index` (0-based) the way a restart does, and runs its first frame.
  SceneObject& Play(std::int32_t index) {
    game->GetGameData()->level = index;
    game->RestartLevel();
    Step();
    return *LevelController::Instance()->CurrentLevelObject();
  }
};

TEST_F(FramedLevels, EveryHookCarAndTruckOfEveryLevelIsInTheClearPartOfTheScreen) {
  const LevelFramer* framer = World().FindFirstObjectOfType<LevelFramer>();
  ASSERT_NE(framer, nullptr);
  const std::int32_t levels = static_cast<std::int32_t>(LevelController::Instance()->levels.size());
  ASSERT_GE(levels, 30);
  const int shownWidth = app::ScreenWidth(), shownHeight = app::ScreenHeight();
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{540, 960}, Screen{1080, 2400}}) {
    app::SetScreenSize(screen.width, screen.height);
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    for (std::int32_t index = 0; index < levels; ++index) {
      SceneObject& level = Play(index);
      const std::string& name = LevelController::Instance()->CurrentLevelData()->levelName;
      auto check = [&](const SceneObject& object, const char* what) {
        const Vec2 p = ScreenOf(object.GetTransform().Position());
        EXPECT_TRUE(p.x > framer->sideMargin * width && p.x < (1.0f - framer->sideMargin) * width &&
                    p.y > framer->topMargin * height && p.y < (1.0f - framer->bottomMargin) * height)
            << screen.width << " x " << screen.height << ", " << name << ": " << what << " \"" << object.Name()
            << "\" shows at " << p.x << ", " << p.y;
      };
      for (const Tow* tow : level.GetComponentsInChildren<Tow>()) {
        check(tow->Object(), "truck");
        check(tow->Anchor()->Object(), "hook");
      }
      for (const TargetCar* car : level.GetComponentsInChildren<TargetCar>()) check(car->Object(), "car");
    }
  }
  app::SetScreenSize(shownWidth, shownHeight);
}

TEST_F(ShippedLevels, EveryLevelSaysWhatItIsAbout) {
  ForEachShippedLevel([&](const LevelData& level, SceneObject&) {
    EXPECT_FALSE(level.levelName.empty()) << "level " << level.levelIndex;
    EXPECT_FALSE(level.description.empty()) << level.levelName;
  });
}

TEST_F(ShippedLevels, NoTwoHooksPressTargetsOverlap) {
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
