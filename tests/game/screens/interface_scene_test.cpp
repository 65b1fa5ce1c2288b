// The main scene's interface as a player meets it: what catches the pointer, presses on buttons that never
// reach the game, and the road from a won or lost level through the buttons to the next try.
#include <gtest/gtest.h>

#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/sound_controller.h"
#include "game/settings/dropdown_controller.h"
#include "game/flow/level_controller.h"
#include "game/screens/star.h"
#include "game/screens/star_controller.h"
#include "game/screens/ui_button_controller.h"
#include "game/screens/ui_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/tow.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

Vec2 CentreOf(const Component& widget) {
  const render::ScreenRect rect = widget.Object().GetComponent<ui::RectTransform>()->ScreenRect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

class MainInterface : public TowingWorld {
 protected:
  MainInterface() : TowingWorld(Services::MainScene), events_(ui::EventSystem::Of(World())) {
    interface = UIController::Instance();
    buttons = UIButtonController::Instance();
    Record(InputController::Instance()->onTouchStarted, "touch");
  }

  void Record(Vector3Event& event, const std::string& name) {
    event.AddListener(&World().CreateObject("Touch Recorder"), name, [this, name](Vec3) { events.push_back(name); });
  }

  /// A mouse click: pressed in one frame, released in the next.
  void Click(Vec2 point) {
    fingers->PressMouse(point);
    Step();
    fingers->ReleaseMouse();
    Step();
  }

  bool Shown(const Ref<SceneObject>& object) const { return object && object->ActiveInHierarchy(); }
  std::string LevelLabel() const { return interface->inGameUIObjects->GetComponentInChildren<LevelText>()->Object().GetComponent<ui::Text>()->text; }

  ui::EventSystem& events_;
  UIController* interface = nullptr;
  UIButtonController* buttons = nullptr;
};

TEST_F(MainInterface, OnlyButtonsCatchThePointer) {
  ASSERT_TRUE(Shown(interface->inGameUIObjects));
  ASSERT_TRUE(Shown(interface->tapToPlay));
  const Vec2 restart = CentreOf(*interface->restartButton);
  EXPECT_EQ(events_.HitTest(restart), &interface->restartButton->Object());
  EXPECT_TRUE(events_.IsOverInterface(restart));

  // Labels, badges, the prompt and the fade lie over the road without taking it from the player.
  const Vec2 levelBadge = CentreOf(*interface->inGameUIObjects->GetComponentInChildren<LevelText>());
  EXPECT_EQ(events_.HitTest(levelBadge), nullptr);
  EXPECT_EQ(events_.HitTest(CentreOf(*interface->moneyText)), nullptr);
  EXPECT_EQ(events_.HitTest(CentreOf(*interface->tapToPlay->GetComponent<ui::Image>())), nullptr);
  EXPECT_EQ(events_.HitTest(ScreenOf(TowAt(0).Anchor()->GetTransform().Position())), nullptr);

  // The level-end group covers the whole screen while it shows, so nothing behind it can be played.
  game->CompleteGame();
  Step();
  ASSERT_TRUE(Shown(interface->winScreen));
  EXPECT_NE(events_.HitTest(ScreenOf(TowAt(0).Anchor()->GetTransform().Position())), nullptr);
  EXPECT_EQ(events_.HitTest(CentreOf(*buttons->continueButton)), &buttons->continueButton->Object());
}

TEST_F(MainInterface, APressOnAButtonIsNoTouchOfTheGame) {
  Click(CentreOf(*interface->restartButton));
  EXPECT_TRUE(events.empty()) << "the restart press reached the game";
  Click({0.5f * app::ScreenWidth(), 0.6f * app::ScreenHeight()});
  EXPECT_EQ(events, std::vector<std::string>{"touch"});
}

TEST_F(MainInterface, ContinueFromTheWinScreenToTheNextLevel) {
  const int32_t level = game->GetLevel();
  EXPECT_EQ(LevelLabel(), "LEVEL " + std::to_string(level + 1));
  game->CompleteGame();
  Step();
  EXPECT_FALSE(Shown(interface->inGameUIObjects));
  EXPECT_TRUE(Shown(interface->winScreen));
  EXPECT_FALSE(Shown(interface->loseScreen));

  // The stars pop in one after another once the win screen shows.
  Advance(2.0);
  for (Star* star : StarController::Instance()->_stars) EXPECT_TRUE(Shown(star->_fill));

  Click(CentreOf(*buttons->continueButton));
  Click(CentreOf(*buttons->continueButton));  // a second press before the next level does nothing
  // The next level is asked for behind the opaque fade, and uncovered over the following second.
  ASSERT_TRUE(PlayUntil([&] { return game->GetLevel() != level; }, 1.5));
  EXPECT_EQ(game->GetLevel(), level + 1);
  EXPECT_GT(interface->levelEndFadeImage->color.a, 0.95f);
  Advance(1.2);
  EXPECT_EQ(LevelLabel(), "LEVEL " + std::to_string(level + 2));
  EXPECT_TRUE(Shown(interface->inGameUIObjects));
  EXPECT_FALSE(Shown(interface->levelEndUIObjects));
  EXPECT_LT(interface->levelEndFadeImage->color.a, 0.05f);
  for (Star* star : StarController::Instance()->_stars) EXPECT_FALSE(Shown(star->_fill));
}

// A win earns three stars at the level's first try, two within its third and one after that.
TEST_F(MainInterface, AWinAfterRestartsEarnsFewerStars) {
  auto filled = [] {
    int count = 0;
    for (Star* star : StarController::Instance()->_stars) count += star->_fill->ActiveInHierarchy() ? 1 : 0;
    return count;
  };
  struct Case {
    int restarts;
    int stars;
  };
  for (const Case c : {Case{1, 2}, Case{2, 2}, Case{3, 1}, Case{10, 1}}) {
    game->RestartLevel();
    Advance(0.5);
    for (int i = 1; i < c.restarts; ++i) {
      game->RestartLevel();
      Advance(0.5);
    }
    game->CompleteGame();
    Advance(2.0);
    EXPECT_EQ(filled(), c.stars) << c.restarts << " restarts";
    game->IncreaseLevel();  // a new level: its tries count from 1 again
    Advance(0.5);
  }
  game->CompleteGame();
  Advance(2.0);
  EXPECT_EQ(filled(), 3) << "the first try of a level";
}

TEST_F(MainInterface, APressHeldSinceBeforeTheWinDoesNotContinue) {
  const int32_t level = game->GetLevel();
  fingers->PressMouse(CentreOf(*buttons->continueButton));
  Step();
  game->CompleteGame();
  Step(10);
  ASSERT_TRUE(Shown(interface->winScreen));
  fingers->ReleaseMouse();
  Advance(3.0);
  EXPECT_EQ(game->GetLevel(), level);
  EXPECT_TRUE(Shown(interface->winScreen));
}

TEST_F(MainInterface, TryAgainFromTheLoseScreenAndTheStarsStayEmpty) {
  const int32_t level = game->GetLevel();
  game->LoseGame();
  Step();
  EXPECT_TRUE(Shown(interface->loseScreen));
  EXPECT_FALSE(Shown(interface->winScreen));
  Advance(2.0);
  for (Star* star : StarController::Instance()->_stars) EXPECT_FALSE(Shown(star->_fill));

  Click(CentreOf(*buttons->restartButton));
  Advance(2.2);
  EXPECT_EQ(game->GetLevel(), level);
  EXPECT_TRUE(Shown(interface->inGameUIObjects));
  EXPECT_TRUE(Shown(interface->tapToPlay));
  EXPECT_FALSE(Shown(interface->levelEndUIObjects));
}

TEST_F(MainInterface, TheSettingsMenuSlidesOutItsSwitchesAndTheyShowWhatTheySwitch) {
  const HapticFeedbackController* haptics = HapticFeedbackController::Instance();
  const SoundController* sounds = SoundController::Instance();
  const DropdownController* menu = DropdownController::Instance();
  ASSERT_TRUE(haptics && sounds && menu);
  ui::Button& sound = *menu->_buttons[0];
  ui::Button& vibration = *menu->_buttons[1];
  EXPECT_FALSE(sound.Object().ActiveSelf());

  Click(CentreOf(*menu->_dropdownButton));
  Advance(menu->_animationDuration + 0.05);
  ASSERT_TRUE(menu->IsOpened());
  ASSERT_TRUE(sound.Object().ActiveInHierarchy() && vibration.Object().ActiveInHierarchy());

  const SceneObject& vibrationOn = interface->hapticImage->Object();  // over the struck phone
  EXPECT_TRUE(vibrationOn.ActiveSelf());
  Click(CentreOf(vibration));
  EXPECT_TRUE(haptics->mute);
  EXPECT_FALSE(vibrationOn.ActiveSelf()) << "the struck phone below shows";
  Click(CentreOf(vibration));
  EXPECT_FALSE(haptics->mute);
  EXPECT_TRUE(vibrationOn.ActiveSelf());

  Click(CentreOf(sound));
  EXPECT_TRUE(sounds->mute);
  EXPECT_EQ(sound.Object().GetComponent<ui::Image>()->sprite->Path(), "sprites/sound_off.png");
  EXPECT_TRUE(events.empty()) << "no press reached the game under the menu";

  Click(CentreOf(*menu->_dropdownButton));
  Advance(menu->_animationDuration + 0.05);
  EXPECT_FALSE(sound.Object().ActiveSelf());
}

}  // namespace
}  // namespace tl::testing
