// The economy played through the main scene: a won level pays its reward through the coin burst, and an
// upgrade bought in the menu with a finger changes how the next level plays.
#include "game/flow/level_controller.h"
#include "game/screens/ui_controller.h"
#include "game/towing/tow.h"
#include "platform/core/application.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

// Level 1's and 2's tow trucks as the designer set them, and the winch upgrade's first tiers.
constexpr float kDesignedPullSpeed = 4.5f;
constexpr float kDesignedAcceleration = 6.0f;
constexpr float kWinchTierOne = 1.15f;
constexpr float kWinchTierTwo = 1.3f;
constexpr std::int32_t kWinchTierOnePrice = 150;
constexpr std::int32_t kRewardTierOnePrice = 200;
constexpr std::int32_t kLevelOneReward = 50;

class EconomyScenario : public TowingWorld {
 protected:
  // The interface's event system routes the fingers to the buttons, as in the game.
  EconomyScenario() : TowingWorld(Services::MainScene) { ui::EventSystem::Of(World()); }

  /// A finger presses and lifts on the middle of an interface element.
  void Tap(SceneObject& element) {
    const render::ScreenRect r = element.GetComponent<ui::RectTransform>()->ScreenRect();
    fingers->PressFinger(0, {r.x + r.width / 2, r.y + r.height / 2});
    Step();
    fingers->ReleaseFinger(0);
    Step();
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
  const ui::Text& amount = *Named("Amount").GetComponent<ui::Text>();
  Step(5);
  const int counting = std::stoi(amount.text.substr(1));
  EXPECT_GT(counting, 0);
  EXPECT_LT(counting, 50) << "the reward counts up";
  Advance(1.0);
  EXPECT_EQ(amount.text, "+50");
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

TEST_F(EconomyScenario, TheFasterWinchBoughtInTheMenuMakesTheNextLevelReelFaster) {
  game->AddMoney(1000);
  Tap(Named("Shop Button"));
  Advance(1.0);
  SceneObject& row = Named("Faster Winch");
  Tap(Named("Buy Button", &row));
  // What a kill -9 right now would leave on disk.
  EXPECT_EQ(Saved().UpgradeData.Find("WinchUpgrade"), 1);
  EXPECT_EQ(Saved().money, 1000 - kWinchTierOnePrice);
  Tap(Named("Close Button"));
  Advance(1.0);

  game->IncreaseLevel();
  Step(2);  // built, then announced
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(TowAt(i)._maxPullSpeed, kDesignedPullSpeed * kWinchTierOne);
    EXPECT_FLOAT_EQ(TowAt(i)._acceleration, kDesignedAcceleration * kWinchTierOne);
  }
  // The next tier bought in this level scales the designed speed, not the already raised one.
  Tap(Named("Shop Button"));
  Advance(1.0);
  Tap(Named("Buy Button", &row));
  Tap(Named("Close Button"));
  Advance(1.0);
  EXPECT_FLOAT_EQ(TowAt(1)._maxPullSpeed, kDesignedPullSpeed * kWinchTierTwo);
  Tow& tow = TowAt(0);
  Attach(0, 1);
  Attach(1, 0);
  Hold();
  ASSERT_TRUE(PlayUntil([&] { return tow.PullSpeed() >= tow._maxPullSpeed; }, 5.0));
  EXPECT_GT(tow.PullSpeed(), kDesignedPullSpeed);
}

TEST_F(EconomyScenario, TheBiggerRewardRaisesWhatAWinPays) {
  game->AddMoney(1000);
  Tap(Named("Shop Button"));
  Advance(1.0);
  Tap(Named("Buy Button", &Named("Bigger Reward")));
  Tap(Named("Close Button"));
  Advance(1.0);
  WinLevel();
  Advance(1.0);
  EXPECT_EQ(Named("Amount").GetComponent<ui::Text>()->text, "+60") << "50 from the table, times 1.2";
  EXPECT_EQ(game->GetGameData()->money, 1000 - kRewardTierOnePrice + 60);
}

TEST_F(EconomyScenario, ALevelStartsWithTheMenuClosed) {
  const ui::RectTransform& menu = *Named("Upgrade Menu").GetComponent<ui::RectTransform>();
  const float closed = menu.anchoredPosition.y;
  Tap(Named("Shop Button"));
  Advance(1.0);
  ASSERT_GT(menu.anchoredPosition.y, closed);
  game->RestartLevel();
  Advance(1.0);
  EXPECT_EQ(menu.anchoredPosition.y, closed);
}

/// Turns the development build on before the main scene is built (its developer overlay stays only then).
struct DevelopmentBuild {
  DevelopmentBuild() : was(app::IsDevelopmentBuild()) { app::SetDevelopmentBuild(true); }
  ~DevelopmentBuild() { app::SetDevelopmentBuild(was); }
  bool was;
};

class DevelopmentEconomy : private DevelopmentBuild, public EconomyScenario {};

TEST_F(DevelopmentEconomy, TheDeveloperOverlayGives3000Money) {
  fingers->TapKey(Key::F1);
  Step();
  Tap(Named("Money Button"));
  EXPECT_EQ(game->GetGameData()->money, 3000);
}

}  // namespace
}  // namespace tl::testing
