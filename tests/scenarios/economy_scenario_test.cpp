// The economy played through the main scene: a won level pays its reward through the coin burst.
#include "game/flow/level_controller.h"
#include "game/screens/ui_controller.h"
#include "platform/ui/text.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

constexpr std::int32_t kLevelOneReward = 50;

class EconomyScenario : public TowingWorld {
 protected:
  EconomyScenario() : TowingWorld(Services::MainScene) {}

  SceneObject& Named(const std::string& name) {
    SceneObject* found = nullptr;
    for (const auto& scene : World().Scenes())
      scene->ForEachObject([&](SceneObject& o) {
        if (!found && o.Name() == name) found = &o;
      });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string Badge() const { return UIController::Instance()->moneyText->text; }
  void WinLevel() {
    Attach(0, 0);
    Hold();
    ASSERT_TRUE(PlayUntilTheEnd(30.0));
    Lift();
  }
};

TEST_F(EconomyScenario, AWinPaysTheTablesAmountOnceAndTheBadgeShowsItWhenTheCoinsHaveLanded) {
  ASSERT_EQ(game->GetGameData()->money, 0);
  WinLevel();
  EXPECT_EQ(Named("Amount").GetComponent<ui::Text>()->text, "+50");
  EXPECT_EQ(game->GetGameData()->money, kLevelOneReward);
  EXPECT_EQ(Saved().money, kLevelOneReward) << "saved with the win, before any coin lands";
  EXPECT_NE(Badge(), "x50") << "the coins are still on their way";
  Advance(3.0);
  EXPECT_EQ(Badge(), "x50");
  EXPECT_EQ(game->GetGameData()->money, kLevelOneReward) << "paid once";
}

TEST_F(EconomyScenario, QuittingWhileTheCoinsFlyKeepsTheMoney) {
  WinLevel();
  Step(10);
  Shutdown();
  EXPECT_EQ(Saved().money, kLevelOneReward);
}

}  // namespace
}  // namespace tl::testing
