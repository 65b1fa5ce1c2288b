// The game state machine: every state, every operation, the flags after it, the event it raises (and the
// flags its listeners see), and the error it logs.
#include <gtest/gtest.h>

#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

// The numeric values index the name arrays in TransitionName, so a new or reordered enumerator in
// either enum needs the same change there.
enum class State { Idle, Playing, Paused };
enum class Operation { Start, Complete, Lose, Pause, Continue };

struct Flags {
  bool started;
  bool paused;
  bool operator==(const Flags&) const = default;
};

struct Transition {
  State from;
  Operation operation;
  Flags after;
  const char* event;  // nullptr: none
  // Compared only when event is set; rows without an event leave it {}.
  Flags seenByListeners;
  const char* error;  // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Flags;
// otherwise a failed comparison would print raw bytes.
void PrintTo(const Flags& flags, std::ostream* out) {
  *out << "{started " << flags.started << ", paused " << flags.paused << "}";
}

// Ending a paused game clears only the started flag, which is why kStoppedPaused exists beside
// kIdle.
constexpr Flags kIdle{false, false}, kPlaying{true, false}, kPaused{true, true}, kStoppedPaused{false, true};

// Paused with Lose gives "PausedLose". GoogleTest requires unique parameter names, so a second row
// with the same state and operation would clash.
std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
  static const char* const kStates[] = {"Idle", "Playing", "Paused"};
  static const char* const kOperations[] = {"Start", "Complete", "Lose", "Pause", "Continue"};
  return std::string(kStates[static_cast<int>(info.param.from)]) + kOperations[static_cast<int>(info.param.operation)];
}

class GameStateTest : public testing::GameTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(GameStateTest, Transition) {
  const Transition& t = GetParam();
  // With autoStart on, the rows that begin in Idle could not count on an unstarted game.
  GameController& controller = MakeController([](GameController& c) { c.autoStart = false; });
  if (t.from != State::Idle) controller.StartGame();
  // Paused is reached through Playing, because pausing an idle game is refused with an error.
  if (t.from == State::Paused) controller.PauseGame();
  ClearLog();

  std::vector<std::string> raised;
  Flags seen{};
  // Listeners are added after the setup calls, so the onStart and onPause of the setup are not
  // recorded. The inner lambda copies name, a parameter that is gone once listen returns, and
  // refers to the test's own locals for the rest.
  const auto listen = [&](GameEvent& event, const char* name) {
    event.AddListener(&controller, "probe", [&, name] {
      raised.push_back(name);
      seen = {controller.isGameStarted(), controller.isGamePaused()};
    });
  };
  listen(controller.onStart, "onStart");
  listen(controller.onComplete, "onComplete");
  listen(controller.onFail, "onFail");
  listen(controller.onPause, "onPause");
  listen(controller.onContinue, "onContinue");

  switch (t.operation) {
    case Operation::Start: controller.StartGame(); break;
    case Operation::Complete: controller.CompleteGame(); break;
    case Operation::Lose: controller.LoseGame(); break;
    case Operation::Pause: controller.PauseGame(); break;
    case Operation::Continue: controller.ContinueGame(); break;
  }

  EXPECT_EQ((Flags{controller.isGameStarted(), controller.isGamePaused()}), t.after);
  if (t.event) {
    // Comparing the whole list also catches a second event or a repeated one.
    EXPECT_EQ(raised, std::vector<std::string>{t.event});
    EXPECT_EQ(seen, t.seenByListeners);
  } else {
    EXPECT_TRUE(raised.empty());
  }
  if (t.error) {
    EXPECT_EQ(CountLogged(LogKind::Error, t.error), 1);
    // The log was cleared after setup, so the expected error must be the only entry of any kind.
    EXPECT_EQ(Logged().size(), 1u);
  } else {
    EXPECT_EQ(CountLogged(LogKind::Error, ""), 0);
  }
}

// One row for each of the 15 pairs of state and operation. Start, Complete and Lose raise their
// event before the flags change: completing from Playing shows listeners kPlaying and ends in
// kIdle. Pause and Continue change the flags first, so listeners already see the result.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateTest,
    ::testing::Values(
        Transition{State::Idle, Operation::Start, kPlaying, "onStart", kIdle, nullptr},
        Transition{State::Playing, Operation::Start, kPlaying, nullptr, {}, "Game is already started."},
        Transition{State::Paused, Operation::Start, kPaused, nullptr, {}, "Game is already started."},
        Transition{State::Playing, Operation::Complete, kIdle, "onComplete", kPlaying, nullptr},
        Transition{State::Playing, Operation::Lose, kIdle, "onFail", kPlaying, nullptr},
        Transition{State::Paused, Operation::Complete, kStoppedPaused, "onComplete", kPaused, nullptr},
        Transition{State::Paused, Operation::Lose, kStoppedPaused, "onFail", kPaused, nullptr},
        Transition{State::Idle, Operation::Complete, kIdle, nullptr, {}, nullptr},
        Transition{State::Idle, Operation::Lose, kIdle, nullptr, {}, nullptr},
        Transition{State::Playing, Operation::Pause, kPaused, "onPause", kPaused, nullptr},
        Transition{State::Paused, Operation::Pause, kPaused, nullptr, {}, "Game is already paused."},
        Transition{State::Idle, Operation::Pause, kIdle, nullptr, {}, "You can't pause the game before you start it."},
        Transition{State::Paused, Operation::Continue, kPlaying, "onContinue", kPlaying, nullptr},
        Transition{State::Playing, Operation::Continue, kPlaying, nullptr, {}, "Game is not paused yet"},
        Transition{State::Idle, Operation::Continue, kIdle, nullptr, {},
                   "You can't continue the game before you start it."}),
    TransitionName);

}  // namespace
}  // namespace tl::game
