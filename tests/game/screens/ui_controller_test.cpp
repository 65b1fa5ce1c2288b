// The interface controller's screens at each moment of a level, the fade between levels, the level-end
// buttons and the labels.
#include "game/feedback/haptic_feedback_controller.h"
#include "game/flow/level_controller.h"
#include "game/screens/star_controller.h"
#include "game/screens/ui_button_controller.h"
#include "game/screens/ui_controller.h"
#include "game/touch/input_controller.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

// Wires a UIController, its level-end buttons and the labels to real game, level, input and haptic
// controllers, then checks what they show and which game events they cause. Tests raise
// onLevelLoaded by hand, since automatic loading is off, and press buttons either through scripted
// fingers or by calling the controller directly. The game's level change and restart events land
// in one shared list, so their order and number tell which presses took effect. A restart adds two
// entries, a continue one.
class UIControllerTest : public testing::GameTest {
 protected:
  UIControllerTest() : script(Input::Of(World())) {
    ui::EventSystem::Of(World());
    game = &MakeController([](GameController& g) { g.autoStart = false; });
    SceneObject& services = World().BeginBuild("services");
    levels = &services.AddComponent<LevelController>();
    levels->autoLoad = false;
    services.AddComponent<InputController>();
    services.AddComponent<StarController>();
    services.AddComponent<HapticFeedbackController>();
    World().EndBuild(services);

    SceneObject& canvas = World().BeginBuild("canvas");
    canvas.AddComponent<ui::Canvas>();
    auto panel = [&](const char* name) { return &World().CreateObject(name, &canvas); };
    ui = &canvas.AddComponent<UIController>();
    ui->inGameUIObjects = panel("inGame");
    ui->levelEndUIObjects = panel("levelEnd");
    ui->winScreen = panel("win");
    ui->loseScreen = panel("lose");
    ui->tapToPlay = panel("tapToPlay");
    ui->tutorialParent = panel("tutorials");
    fade = &panel("fade")->AddComponent<ui::Image>();
    fade->color.a = 0;
    // The fade must not catch the pointer, or it could take the presses that Tap aims at the
    // buttons.
    fade->raycastTarget = false;
    moneyLabel = &panel("money")->AddComponent<ui::Text>();
    ui->moneyText = moneyLabel;
    ui->levelEndFadeImage = fade;
    ui->hapticImage = &panel("haptic")->AddComponent<ui::Image>();
    ui->restartButton = &MakeButton(canvas, "restartBig", {0, -600});
    tapTutorial = &World().CreateObject("tap", ui->tutorialParent.Get());
    swirlTutorial = &World().CreateObject("swirl", ui->tutorialParent.Get());
    ui->tutorials = {{UIController::TutorialType::TapToPlay, tapTutorial},
                     {UIController::TutorialType::Swirl, swirlTutorial}};
    buttons = &canvas.AddComponent<UIButtonController>();
    buttons->continueButton = &MakeButton(canvas, "continue", {0, 0});
    buttons->restartButton = &MakeButton(canvas, "restart", {0, 300});
    level = &panel("level")->AddComponent<ui::Text>();
    level->Object().AddComponent<LevelText>();
    World().EndBuild(canvas);
    // The recorders below are attached only after this frame, so events raised during start-up do
    // not appear in the list.
    Step();  // first frames: everyone subscribes
    Record(game->onLevelChanged, "levelChanged");
    Record(game->onRestart, "restart");
  }

  ui::Button& MakeButton(SceneObject& canvas, const char* name, Vec2 position) {
    SceneObject& o = World().CreateObject(name, &canvas);
    auto& rect = o.AddComponent<ui::RectTransform>();
    rect.anchoredPosition = position;
    // The buttons are 160 high and their places lie at least 300 apart (-600, 0 and 300), so a tap
    // on one cannot hit another.
    rect.sizeDelta = {400, 160};
    o.AddComponent<ui::Image>();
    return o.AddComponent<ui::Button>();
  }
  /// Presses and releases a button through the input layer, as a player would.
  void Tap(ui::Button& button) {
    const render::ScreenRect r = button.Object().GetComponent<ui::RectTransform>()->ScreenRect();
    // Aims at the centre of the button's rectangle on screen. Press and release each get a frame
    // of their own, so that both are seen.
    script.PressFinger(0, {r.x + r.width / 2, r.y + r.height / 2});
    Step();
    script.ReleaseFinger(0);
    Step();
  }
  // Packs the active flags of six objects into digits, in the order of the list below. "100110",
  // for example, means that the in-game group, the lose screen and the tap prompt are on. These
  // are each object's own flags, whatever its parent's state.
  std::string Screens() const {
    std::string shown;
    for (const Ref<SceneObject>& o : {ui->inGameUIObjects, ui->levelEndUIObjects, ui->winScreen, ui->loseScreen, ui->tapToPlay,
                           ui->tutorialParent})
      shown += o->ActiveSelf() ? '1' : '0';
    return shown;
  }

  ScriptedInput script;
  GameController* game = nullptr;
  LevelController* levels = nullptr;
  UIController* ui = nullptr;
  UIButtonController* buttons = nullptr;
  ui::Image* fade = nullptr;
  ui::Text* moneyLabel = nullptr;
  ui::Text* level = nullptr;
  SceneObject* tapTutorial = nullptr;
  SceneObject* swirlTutorial = nullptr;
};

// The win screen is switched off and the lose screen left on beforehand, so the unchanged third
// and fourth digits show that a level load touches neither.
TEST_F(UIControllerTest, ScreensAtEachMomentOfALevel) {
  // inGame, levelEnd, win, lose, tapToPlay, tutorials
  ui->winScreen->SetActive(false);
  levels->onLevelLoaded.Raise();
  EXPECT_EQ(Screens(), "100111") << "level loaded; win and lose left as they were";
  EXPECT_TRUE(tapTutorial->ActiveSelf());
  EXPECT_FALSE(swirlTutorial->ActiveSelf());

  // The touch has to start away from the buttons, because a press on a button does not reach the
  // game.
  script.PressFinger(0, {20, 20});
  Step();
  EXPECT_EQ(Screens(), "100110") << "a touch hides the tutorials";
  script.ReleaseFinger(0);
  Step();

  game->StartGame();
  game->CompleteGame();
  EXPECT_EQ(Screens(), "011010");
  // No level load comes between the two endings: the level-end group stays on while the lose
  // screen takes the place of the win screen.
  game->StartGame();
  game->LoseGame();
  EXPECT_EQ(Screens(), "010110");
}

// Several entries may share one kind, and all of them are shown together. With None every hint is
// hidden, yet their parent stays active.
TEST_F(UIControllerTest, TutorialsOfTheChosenKindAreShownAndOthersHidden) {
  ui->tutorialType = UIController::TutorialType::Swirl;
  SceneObject* second = &World().CreateObject("swirl2", ui->tutorialParent.Get());
  ui->tutorials.push_back({UIController::TutorialType::Swirl, second});
  levels->onLevelLoaded.Raise();
  EXPECT_FALSE(tapTutorial->ActiveSelf());
  EXPECT_TRUE(swirlTutorial->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  ui->tutorialType = UIController::TutorialType::None;
  levels->onLevelLoaded.Raise();
  EXPECT_FALSE(swirlTutorial->ActiveSelf() || second->ActiveSelf() || tapTutorial->ActiveSelf());
  EXPECT_TRUE(ui->tutorialParent->ActiveSelf());
}

// A level's hint may be destroyed with its level while the interface still lists it: the next level load skips
// it instead of touching a released object.
TEST_F(UIControllerTest, ADestroyedTutorialIsSkipped) {
  World().Destroy(*swirlTutorial);
  Step();
  ui->tutorialType = UIController::TutorialType::Swirl;
  levels->onLevelLoaded.Raise();
  // The entry keeps its place at index 1, but its reference now tests false, which is what the
  // loading code has to check before using it.
  EXPECT_FALSE(ui->tutorials[1].tutorialScene);
  EXPECT_FALSE(tapTutorial->ActiveSelf());
}

// The fade takes 1 s each way. At 0.9 s nothing has been raised yet; at 1.0 s the image is opaque
// and the level goes from 0 to 1; at 2.0 s the image is clear again.
TEST_F(UIControllerTest, ContinueFadesToOpaqueAdvancesThenClears) {
  levels->onLevelLoaded.Raise();
  frameStep = 0.1;
  ui->IncreaseLevel();
  Advance(0.9);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(fade->color.a, 0.5f);
  Advance(0.1);
  EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"levelChanged 1"})) << "the level changes when the screen is covered";
  Advance(1.0);
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);

  events.clear();
  // Without the fade the restart happens inside the call, before any frame runs. It announces the
  // unchanged level 1 first and the restart after it.
  ui->fadeOnComplete = false;
  ui->RestartLevel();
  EXPECT_EQ(events, (std::vector<std::string>{"levelChanged 1", "restart"})) << "no fade: at once";
}

TEST_F(UIControllerTest, LevelEndButtonsActOncePerLevel) {
  ui->fadeOnComplete = false;
  levels->onLevelLoaded.Raise();
  Tap(*buttons->continueButton);
  Tap(*buttons->continueButton);
  EXPECT_EQ(events, (std::vector<std::string>{"levelChanged 1"}));
  // The raised event alone enables the button again; no level is really loaded here.
  levels->onLevelLoaded.Raise();
  Tap(*buttons->continueButton);
  EXPECT_EQ(events.size(), 2u) << "enabled again at the next level load";

  events.clear();
  // No level load followed the last continue, yet this button still works once: pressing continue
  // does not disable restart. The level is 2 by now, after two continues that counted.
  Tap(*buttons->restartButton);
  Tap(*buttons->restartButton);
  EXPECT_EQ(events, (std::vector<std::string>{"levelChanged 2", "restart"}));
  events.clear();
  Tap(*ui->restartButton);
  Tap(*ui->restartButton);
  // Two taps with two events each, levelChanged and restart, make four.
  EXPECT_EQ(events.size(), 4u) << "the controller's own restart button is never disabled";
}

TEST_F(UIControllerTest, ATouchThatStartsOnAButtonStartsNoTouchInTheGame) {
  int started = 0;
  auto* input = InputController::Request();
  input->onTouchStarted.AddListener(ui, "count", [&](Vec3) { ++started; });
  ui->fadeOnComplete = false;
  Tap(*buttons->continueButton);
  EXPECT_EQ(started, 0);
  script.PressFinger(0, {5, 5});
  Step();
  EXPECT_EQ(started, 1);
}

// The level label shows the index plus one, and the money label follows the balance at once, even
// below zero: 1250 - 2000 gives "x-750".
TEST_F(UIControllerTest, MoneyLevelAndHapticLabels) {
  levels->onLevelLoaded.Raise();
  EXPECT_EQ(moneyLabel->text, "x0");
  EXPECT_EQ(level->text, "LEVEL 1");
  game->AddMoney(1250);
  EXPECT_EQ(moneyLabel->text, "x1250");
  game->AddMoney(-2000);
  EXPECT_EQ(moneyLabel->text, "x-750");
  ui->fadeOnComplete = false;
  ui->IncreaseLevel();
  levels->onLevelLoaded.Raise();
  EXPECT_EQ(level->text, "LEVEL 2");

  // The interface's MuteHaptic only repaints the icon from the haptic controller's state. The
  // first call therefore keeps the "on" colour, and the second shows the muted one because the
  // haptic controller was switched in between.
  ui->MuteHaptic();
  EXPECT_EQ(ui->hapticImage->color, kHapticOnColor);
  HapticFeedbackController::Request()->MuteHaptic();
  ui->MuteHaptic();
  EXPECT_EQ(ui->hapticImage->color, kHapticMutedColor);
}

TEST_F(UIControllerTest, TheHapticIconShowsTheStoredSwitchWhenALevelLoads) {
  for (const bool muted : {true, false}) {
    // Writes the record directly, without going through the haptic controller, so the icon can
    // only change through what the level load reads. Going from muted to unmuted covers both
    // directions.
    game->GetGameData()->hapticMuted = muted;
    levels->onLevelLoaded.Raise();
    EXPECT_EQ(ui->hapticImage->color, muted ? kHapticMutedColor : kHapticOnColor) << "muted " << muted;
  }
}

// The first restart starts the fade at 0 s, the press at 0.5 s is dropped, and the restart happens
// at 1.0 s. The continue at 1.5 s falls into the clearing half, which ends at 2.0 s, so it is
// dropped too and not kept for later. By 4.0 s the list still holds two entries, and a new restart
// brings it to four.
TEST_F(UIControllerTest, PressesWhileTheFadeRunsAreIgnored) {
  levels->onLevelLoaded.Raise();
  frameStep = 0.1;
  ui->RestartLevel();
  Advance(0.5);
  ui->RestartLevel();  // the second tap of a double tap
  Advance(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"levelChanged 0", "restart"}));
  ui->IncreaseLevel();  // while the screen clears again
  Advance(2.5);
  EXPECT_EQ(events.size(), 2u) << "one restart, nothing else";
  ui->RestartLevel();
  Advance(1.0);
  EXPECT_EQ(events.size(), 4u) << "once the fade is over a press works again";
}

}  // namespace
}  // namespace tl::game
