// The lose card's cause line and the hints a level carries for its first try.
#include "game/hints/fail_line.h"
#include "game/hints/first_try_hint.h"
#include "game/hints/tutorial_hands.h"
#include "game/touch/input_controller.h"
#include "game/towing/target_car.h"
#include "platform/ui/text.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using Crash = TargetCar::Crash;

// Builds small scenes and checks two hint components: the text a FailLine leaves on its label
// after a lost game, and whether an object with a FirstTryHint is still alive. The fixture adds an
// InputController before the test body runs, so a touch can be raised by hand. Each scenario
// creates its objects, steps some frames, raises the event and then looks at the text or the
// reference.
class HintLinesTest : public testing::GameTest {
 protected:
  HintLinesTest() { input = &World().CreateObject("input").AddComponent<InputController>(); }
  ui::Text& MakeLoseLine() {
    SceneObject& label = World().CreateObject("lose line");
    ui::Text& text = label.AddComponent<ui::Text>();
    text.text = "Mind the traffic";
    label.AddComponent<FailLine>();
    return text;
  }
  InputController* input = nullptr;
};

struct LoseCase {
  const char* name;
  Crash cause;
  const char* line;
};

class LoseLine : public HintLinesTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseLine, SaysWhatBrokeTheCar) {
  GameController& game = MakeController();
  ui::Text& text = MakeLoseLine();
  // An unbroken car is created ahead of the broken one, so a line that looked only at the first
  // car would fail. In the NoCrash case neither car has a cause, and the label must keep its own
  // "Mind the traffic".
  World().CreateObject("whole car").AddComponent<TargetCar>();
  TargetCar& car = World().CreateObject("car").AddComponent<TargetCar>();
  Step();
  car.NoteCrash(GetParam().cause);
  game.LoseGame();
  EXPECT_EQ(text.text, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Causes, LoseLine,
                         ::testing::Values(LoseCase{"Traffic", Crash::Traffic, "Hit by traffic!"},
                                           LoseCase{"Water", Crash::Water, "Into the water!"},
                                           LoseCase{"Hole", Crash::Hole, "Fell into a hole!"},
                                           LoseCase{"OtherCar", Crash::OtherCar, "Crashed into another car!"},
                                           LoseCase{"NoCrash", Crash::None, "Mind the traffic"}),
                         [](const ::testing::TestParamInfo<LoseCase>& info) { return info.param.name; });

TEST_F(HintLinesTest, ACarKeepsTheFirstThingThatBrokeIt) {
  MakeController();
  TargetCar& car = World().CreateObject("car").AddComponent<TargetCar>();
  Step();
  car.NoteCrash(Crash::Hole);
  // Neither the break itself nor the later Water note may replace Hole.
  car.Break(Vec3(0.0f), 1.0f);
  car.NoteCrash(Crash::Water);
  EXPECT_EQ(car.CrashCause(), Crash::Hole);
}

class FirstTry : public HintLinesTest {
 protected:
  /// A hint on a level whose stored record is on try `attempt`.
  Ref<SceneObject> HintOnTry(int attempt) {
    // The save is written before the controller is made, so the attempt number is already stored
    // when the game starts.
    GameData stored;
    stored.AttemptCount = attempt;
    WriteSave(stored);
    MakeController();
    Ref<SceneObject> hint = &World().CreateObject("hint");
    hint->AddComponent<FirstTryHint>();
    hint->AddComponent<TutorialHand1>();  // as the level's line carries them
    Step(2);
    return hint;
  }
};

TEST_F(FirstTry, TheHintShowsUntilTheFirstTouch) {
  const Ref<SceneObject> hint = HintOnTry(1);
  // Without this check the last expectation would also pass for a hint that never showed.
  ASSERT_TRUE(hint);
  input->onTouchStarted.Raise(Vec3(0.0f));
  Step();
  EXPECT_FALSE(hint);
}

TEST_F(FirstTry, ARetryShowsNoHint) { EXPECT_FALSE(HintOnTry(2)); }

}  // namespace
}  // namespace tl::game
