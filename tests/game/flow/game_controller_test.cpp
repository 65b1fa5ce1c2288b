// The game controller: start-up with and without a save file, level progression with its event order,
// the debug keys, money, and the moments it saves.
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/fps_controller.h"
#include "platform/core/application.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using GameControllerTest = testing::GameTest;
using Events = std::vector<std::string>;

// Drives a game controller through its calls, keys and application notices, and compares the
// record in memory, the record in the save file and the order of the events. The function passed
// to MakeController sets fields before start-up; NoAutoStart is the shared one for tests that must
// begin idle. Start-up loads or creates the record, so a save file has to be written before
// MakeController. The automatic start waits for the first frame, so listeners added right after
// MakeController still hear it.
void NoAutoStart(GameController& controller) { controller.autoStart = false; }

TEST_F(GameControllerTest, FirstRunSavesANewRecordAndStampsItAfterwards) {
  GameController& controller = MakeController();

  EXPECT_EQ(CountLogged(LogKind::Message, "There is no saved file"), 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "there is no gamedata."), 1);
  EXPECT_EQ(Saved().version, std::nullopt);  // saved before the stamp
  EXPECT_EQ(controller.GetGameData()->version, app::Version());
  // Comparing with a default record that differs just in its version shows that start-up changed
  // nothing else.
  EXPECT_EQ(*controller.GetGameData(), [] {
    GameData stamped;
    stamped.version = app::Version();
    return stamped;
  }());

  controller.CompleteGame();  // not started: no save
  EXPECT_EQ(Saved().version, std::nullopt);
  // The automatic start happens in this frame, so the next CompleteGame takes effect and its save
  // carries the version stamp to the file.
  Step();
  controller.CompleteGame();
  EXPECT_EQ(Saved().version, app::Version());
}

TEST_F(GameControllerTest, SavedRecordIsKeptAsItIs) {
  GameData record;
  record.money = 77;
  record.level = 4;
  record.version = "0.0.1";
  // The repeated 3 must come back as it was written; loading does not remove duplicates.
  record.levelFailEventLevels = {3, 3};
  WriteSave(record);

  GameController& controller = MakeController();
  // The version differs from the running one, but without clearDataForOldVersions the record is
  // neither replaced nor stamped anew.
  EXPECT_EQ(*controller.GetGameData(), record);
  EXPECT_EQ(controller.GetLevel(), 4);
  EXPECT_EQ(CountLogged(LogKind::Message, "Save Data Deleted."), 0);
}

TEST_F(GameControllerTest, RecordOfAnotherVersionIsReplacedWhenAsked) {
  GameData old;
  old.money = 77;
  old.version = "0.0.1";
  WriteSave(old);

  GameController& controller = MakeController([](GameController& c) { c.clearDataForOldVersions = true; });
  EXPECT_EQ(CountLogged(LogKind::Message, "Save Data Deleted."), 1);
  EXPECT_EQ(controller.GetGameData()->money, 0);
  EXPECT_EQ(controller.GetGameData()->version, app::Version());

  // The next run of the same version keeps the record, once it has been saved with the stamp.
  controller.GetGameData()->money = 12;
  // Destroying the controller saves the record together with its new stamp; an unstamped file
  // would not count as the current version in the second run.
  Destroy(controller.Object());
  Step();
  // Removes the first run's deletion message, so the count of 0 below speaks for the second run
  // alone.
  ClearLog();
  GameController& again = MakeController([](GameController& c) { c.clearDataForOldVersions = true; });
  EXPECT_EQ(again.GetGameData()->money, 12);
  EXPECT_EQ(CountLogged(LogKind::Message, "Save Data Deleted."), 0);
}

TEST_F(GameControllerTest, AutoStartPlaysFromTheFirstFrame) {
  GameController& playing = MakeController();
  Record(playing.onStart, "onStart");
  EXPECT_FALSE(playing.isGameStarted());
  // Three frames, but the start must be announced once.
  Step(3);
  EXPECT_TRUE(playing.isGameStarted());
  EXPECT_EQ(events, Events{"onStart"});
}

TEST_F(GameControllerTest, WithoutAutoStartTheRunBeginsIdle) {
  GameController& idle = MakeController(NoAutoStart);
  Record(idle.onStart, "onStart");
  Step(3);
  EXPECT_FALSE(idle.isGameStarted());
  EXPECT_TRUE(events.empty());
}

TEST_F(GameControllerTest, StartListenersSeeTheGameNotYetStarted) {
  GameController& controller = MakeController(NoAutoStart);
  // Begins with the value the test must not end with, so a listener that is not called fails the
  // test.
  bool startedDuringRaise = true;
  controller.onStart.AddListener(&controller, "probe", [&] { startedDuringRaise = controller.isGameStarted(); });
  controller.StartGame();
  EXPECT_FALSE(startedDuringRaise);
  EXPECT_TRUE(controller.isGameStarted());
}

TEST_F(GameControllerTest, CompletionSavesAfterItsListenersEvenWithoutAutoSave) {
  GameController& controller = MakeController([](GameController& c) {
    c.autoStart = false;
    c.autoSave = false;
  });
  controller.StartGame();
  controller.GetGameData()->money = 40;
  int savedMoneyDuringRaise = -1;
  bool startedDuringRaise = false;
  controller.onComplete.AddListener(&controller, "probe", [&] {
    savedMoneyDuringRaise = Saved().money;
    startedDuringRaise = controller.isGameStarted();
  });
  controller.CompleteGame();
  // The 0 comes from the new record saved at start-up. With 40 already in memory, it shows that
  // the file is written after the listeners have returned.
  EXPECT_EQ(savedMoneyDuringRaise, 0);
  EXPECT_TRUE(startedDuringRaise);
  EXPECT_EQ(Saved().money, 40);
  EXPECT_FALSE(controller.isGameStarted());
}

TEST_F(GameControllerTest, SecondLossInTheSameLevelDoesNothing) {
  GameController& controller = MakeController(NoAutoStart);
  Record(controller.onFail, "onFail");
  controller.StartGame();
  controller.LoseGame();
  // Changed between the two losses so that a save by the second one would show up as 5 in the
  // file.
  controller.GetGameData()->money = 5;
  controller.LoseGame();
  EXPECT_EQ(events, Events{"onFail"});
  EXPECT_EQ(Saved().money, 0);
}

TEST_F(GameControllerTest, WinThenContinue) {
  GameController& controller = MakeController();
  Step();
  // Raises the attempt count, so that the 1 expected after IncreaseLevel proves a reset.
  controller.RestartLevel();  // a second attempt at level 0
  controller.CompleteGame();
  Record(controller.onLevelChanged, "onLevelChanged");
  Record(controller.onStart, "onStart");
  int savedLevelWhenAnnounced = -1;
  controller.onLevelChanged.AddListener(&controller, "probe", [&](int) { savedLevelWhenAnnounced = Saved().level; });

  controller.IncreaseLevel();
  EXPECT_EQ(events, (Events{"onLevelChanged 1", "onStart"}));
  // The new level is already in the file when listeners hear of it.
  EXPECT_EQ(savedLevelWhenAnnounced, 1);
  EXPECT_EQ(controller.GetGameData()->AttemptCount, 1);
  EXPECT_TRUE(controller.isGameStarted());
}

TEST_F(GameControllerTest, LossThenRestartCountsAnAttemptWithoutSaving) {
  GameController& controller = MakeController();
  Step();
  controller.LoseGame();
  Record(controller.onLevelChanged, "onLevelChanged");
  Record(controller.onRestart, "onRestart");
  Record(controller.onStart, "onStart");

  controller.RestartLevel();
  // The level is announced again with its unchanged number 0, then the restart, then the start.
  EXPECT_EQ(events, (Events{"onLevelChanged 0", "onRestart", "onStart"}));
  EXPECT_EQ(controller.GetGameData()->AttemptCount, 2);
  // The file still holds the count from before the restart, while memory has 2.
  EXPECT_EQ(Saved().AttemptCount, 1);
  EXPECT_TRUE(controller.isGameStarted());
}

TEST_F(GameControllerTest, IncreaseLevelWithoutAutoSaveOrAutoStart) {
  GameController& controller = MakeController([](GameController& c) {
    c.autoStart = false;
    c.autoSave = false;
  });
  controller.IncreaseLevel();
  EXPECT_EQ(controller.GetLevel(), 1);
  // The level went up in memory alone; the file keeps the 0 from start-up.
  EXPECT_EQ(Saved().level, 0);
  EXPECT_FALSE(controller.isGameStarted());
}

TEST_F(GameControllerTest, KeyRWhilePlayingRebuildsTheLevelAndStaysPlaying) {
  GameController& controller = MakeController();
  Step();
  Record(controller.onLevelChanged, "onLevelChanged");
  Record(controller.onRestart, "onRestart");
  Record(controller.onStart, "onStart");
  World().Keys().Press(Key::R);
  // R is looked at before D. Had D acted as well, the level would be 1 at the end.
  World().Keys().Press(Key::D);  // only the first match acts
  Step();

  // There is no onStart here: the game was still running, so the start that follows the restart is
  // refused with the error checked below.
  EXPECT_EQ(events, (Events{"onLevelChanged 0", "onRestart"}));
  EXPECT_EQ(CountLogged(LogKind::Error, "Game is already started."), 1);
  EXPECT_TRUE(controller.isGameStarted());
  EXPECT_EQ(controller.GetLevel(), 0);
}

TEST_F(GameControllerTest, DebugKeysChangeTheLevelAndPlayAgain) {
  GameController& controller = MakeController();
  Step();
  Record(controller.onLevelChanged, "onLevelChanged");
  Record(controller.onStart, "onStart");

  // The level cannot go below 0, yet the change is still announced, with 0, and play starts again.
  World().Keys().Press(Key::A);  // at level 0 the level stays 0
  Step();
  World().Keys().Release(Key::A);
  World().Keys().Press(Key::D);
  Step();
  World().Keys().Release(Key::D);
  Step();

  EXPECT_EQ(events, (Events{"onLevelChanged 0", "onStart", "onLevelChanged 1", "onStart"}));
  EXPECT_EQ(controller.GetLevel(), 1);
  EXPECT_EQ(Saved().level, 1);
  // Moving to another level by key begins a new count of attempts, as winning does.
  EXPECT_EQ(controller.GetGameData()->AttemptCount, 1);
  // Unlike R, the keys A and D lead to a proper new start without this error.
  EXPECT_EQ(CountLogged(LogKind::Error, "Game is already started."), 0);
}

TEST_F(GameControllerTest, MoneyChangesRaiseTheEventAndDoNotSave) {
  GameController& controller = MakeController(NoAutoStart);
  Record(controller.onMoneyChanged, "onMoneyChanged");
  controller.AddMoney(50);
  controller.AddMoney(-20);
  EXPECT_EQ(controller.GetGameData()->money, 30);
  EXPECT_TRUE(controller.SpendMoney(30));
  EXPECT_EQ(controller.GetGameData()->money, 0);
  EXPECT_FALSE(controller.SpendMoney(1));
  // Two additions and one successful spending; the refused spending raises nothing and leaves the
  // balance at 0.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(Saved().money, 0);
}

TEST_F(GameControllerTest, MoneyStopsAtTheInt32Limits) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  GameController& controller = MakeController(NoAutoStart);
  GameData& record = *controller.GetGameData();
  // One below the limit, so adding 10 would overflow a 32-bit integer; the sum stops at the limit
  // instead.
  record.money = kMax - 1;
  controller.AddMoney(10);
  EXPECT_EQ(record.money, kMax);
  // The negative spending goes through the same limit, and it succeeds even though nothing more
  // can be added.
  EXPECT_TRUE(controller.SpendMoney(-10));  // spending a negative amount adds
  EXPECT_EQ(record.money, kMax);
  record.money = kMin + 1;
  controller.AddMoney(-10);
  EXPECT_EQ(record.money, kMin);
}

TEST_F(GameControllerTest, SavesOnApplicationPauseResumeQuitAndDestruction) {
  GameController& controller = MakeController();
  Step();
  GameData& record = *controller.GetGameData();
  // The money gets a new value before each notice, so a matching file proves that this very notice
  // saved it and not an earlier one.
  record.money = 1;
  World().NotifyApplicationPause(true);
  EXPECT_EQ(Saved().money, 1);
  record.money = 2;
  World().NotifyApplicationPause(false);
  EXPECT_EQ(Saved().money, 2);
  record.money = 3;
  World().NotifyApplicationQuit();
  EXPECT_EQ(Saved().money, 3);
  record.money = 4;
  Shutdown();
  EXPECT_EQ(Saved().money, 4);
}

TEST_F(GameControllerTest, WithoutAutoSaveApplicationNoticesDoNotSave) {
  GameController& controller = MakeController([](GameController& c) { c.autoSave = false; });
  controller.GetGameData()->money = 9;
  World().NotifyApplicationPause(true);
  World().NotifyApplicationQuit();
  Shutdown();
  // The 0 is the record written at start-up, which is saved even with autoSave off; neither the
  // notices nor the destruction wrote the 9.
  EXPECT_EQ(Saved().money, 0);
}

TEST_F(GameControllerTest, CreateNewGameDataReplacesAndSavesTheRecord) {
  GameController& controller = MakeController(NoAutoStart);
  controller.GetGameData()->money = 99;
  controller.CreateNewGameData();
  // The new record equals a default one, so it carries no version stamp, unlike the record made at
  // start-up.
  EXPECT_EQ(*controller.GetGameData(), GameData{});
  EXPECT_EQ(Saved(), GameData{});
  controller.ClearSaveData();
  // ClearSaveData removes the file itself rather than writing an empty record.
  EXPECT_FALSE(SaveExists());
}

TEST_F(GameControllerTest, LevelMoneyComesFromTheTable) {
  auto table = std::make_shared<MoneyPerLevel>();
  table->money = {10, 20, 30};
  GameController& controller = MakeController([&](GameController& c) {
    c.autoStart = false;
    c.moneyPerLevel = table;
  });
  std::vector<std::int32_t> amounts;
  // The table has three entries for six levels: levels 0 to 2 use their own, and from level 3 on
  // the last one, 30, is repeated.
  for (int level = 0; level < 6; ++level) {
    controller.GetGameData()->level = level;
    amounts.push_back(controller.GetLevelMoney());
  }
  EXPECT_EQ(amounts, (std::vector<std::int32_t>{10, 20, 30, 30, 30, 30}));
}

TEST_F(GameControllerTest, MissingOrEmptyMoneyTableGivesNothingAndAnError) {
  GameController& controller = MakeController(NoAutoStart);
  EXPECT_EQ(controller.GetLevelMoney(), 0);
  EXPECT_EQ(CountLogged(LogKind::Error, "There is no money table"), 1);

  // A table without entries is told apart from a missing one: both give 0, but with different
  // errors.
  controller.moneyPerLevel = std::make_shared<MoneyPerLevel>();
  EXPECT_EQ(controller.GetLevelMoney(), 0);
  EXPECT_EQ(CountLogged(LogKind::Error, "The money table is empty"), 1);

  MoneyPerLevel table;
  table.money = {5};
  // Asked of the table directly: a negative index gives 0 and an error instead of reading before
  // the first entry.
  EXPECT_EQ(table.GetLevelMoney(-1), 0);
  EXPECT_EQ(CountLogged(LogKind::Error, "negative level index -1"), 1);
}

TEST_F(GameControllerTest, FpsControllerFixesTheFrameRateAtItsFirstFrame) {
  // Turned on first, so that the 0 at the end shows that the controller switched it off.
  app::SetVSyncCount(1);
  FPSController& fps = World().CreateObject("FPS").AddComponent<FPSController>();
  // Set before the first frame, since that is when the controller applies it.
  fps.targetFPS = 30;
  Step();
  EXPECT_EQ(app::TargetFrameRate(), 30);
  EXPECT_EQ(app::VSyncCount(), 0);
}

}  // namespace
}  // namespace tl::game
