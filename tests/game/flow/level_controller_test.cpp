// The level controller: which level each index builds (in order past the end without the tutorials, or at
// random), the holder it builds under, the level-loaded event one frame later, and the designer switches.
#include <set>

#include "game/flow/level_fixture.h"
#include "game/flow/save_load_controller.h"
#include "platform/core/application.h"
#include "platform/core/runtime.h"

namespace tl::testing {
namespace {

// Rows run in order on one controller until newRun asks for a fresh one, so an earlier row can
// shrink the list that a later row picks from.
struct Row {
  int32_t levelIndex;
  const char* built;
  bool newRun = false;
};

// Once index 10 has removed the tutorials, eight entries are left. Index 7 then picks entry 7
// directly, which is A9 and no longer A7, and 17 gives (17 - 2) mod 8 = 7, A9 as well.
TEST_F(LevelTest, StartOverRepeatsTheListWithoutTutorials) {
  const Row rows[] = {
      {0, "A0"}, {1, "A1"}, {2, "A2"}, {5, "A5"}, {9, "A9"},
      {10, "A2"},  // first pass past the end: A0 and A1 go, (10 - 2) mod 8 = 0
      {11, "A3"}, {10, "A2"}, {17, "A9"}, {18, "A2"},
      {7, "A9"},  // the reduced list keeps its place for small indices too
      {11, "A3", true},  // a new run removes the tutorials again
  };
  Make([](LevelController& c) { c.autoLoad = false; });
  Step();
  for (const Row& row : rows) {
    // The reduced list goes with the old controller. The new one starts from all ten entries, so
    // 11 is its own first pass past the end: (11 - 2) mod 8 = 1, A3.
    if (row.newRun) {
      EndRun();
      Make([](LevelController& c) { c.autoLoad = false; });
      Step();
    }
    game->onLevelChanged.Raise(row.levelIndex);
    EXPECT_EQ(Shown(), row.built) << "level index " << row.levelIndex;
    ASSERT_NE(levels->CurrentLevelObject(), nullptr);
    EXPECT_EQ(levels->CurrentLevelObject()->Name(), row.built);
    Step();
  }
  // The controller's own list lost the tutorials; the asset did not.
  EXPECT_EQ(levels->levels.size(), 8u);
  EXPECT_EQ(order->levelOrder.size(), 10u);
}

// With no tutorials nothing is subtracted: 5 mod 5 = 0 and 7 mod 5 = 2. Index -1 must wrap to the
// last entry, 4; a plain C++ remainder would stay at -1, outside the list.
TEST_F(LevelTest, AListWithoutTutorialsRepeatsFromItsFirstEntry) {
  Make([](LevelController& c) {
    c.autoLoad = false;
    c.useLevelOrder = false;
    for (int i = 0; i < 5; ++i) c.levels.push_back(MakeLevel("E" + std::to_string(i)));
  });
  Step();
  for (const Row& row : {Row{5, "E0"}, Row{7, "E2"}, Row{-1, "E4"}}) {
    game->onLevelChanged.Raise(row.levelIndex);
    EXPECT_EQ(Shown(), row.built) << "level index " << row.levelIndex;
  }
}

// Comparing the whole set checks both directions: no tutorial is drawn, and 190 draws reach each
// of the eight other levels. The fixed seed keeps the draws repeatable.
TEST_F(LevelTest, RandomStaysWithinTheReducedList) {
  random::Seed(7);
  Make([](LevelController& c) {
    c.autoLoad = false;
    c.loadingType = LevelController::LoadType::Random;
  });
  Step();
  std::set<std::string> seen;
  // Index 10 is the first past the end, so the tutorials are already gone at the first draw.
  for (int32_t index = 10; index < 200; ++index) {
    game->onLevelChanged.Raise(index);
    seen.insert(Shown());
    Step();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"}));
}

TEST_F(LevelTest, BuildsUnderAHolderAndAnnouncesOneFrameLater) {
  Make();
  EXPECT_EQ(Shown(), "");
  Step();  // the first frame: autoLoad builds the saved level (0)
  EXPECT_EQ(Shown(), "A0");
  SceneObject* holder = levels->CurrentLevelObject();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Parent(), nullptr);
  EXPECT_EQ(holder->GetTransform().Position(), Vec3(0.0f));
  ASSERT_EQ(holder->Children().size(), 1u);
  EXPECT_NE(holder->Children().front()->GetComponent<LevelObject>(), nullptr);
  EXPECT_EQ(loadedEvents, 0);
  Step();
  EXPECT_EQ(loadedEvents, 1);

  // Destruction is deferred: the old holder stays at the scene root, marked, beside the new one
  // until the frame has run.
  game->IncreaseLevel();
  EXPECT_EQ(Holders(), (std::vector<std::string>{"A0 (going)", "A1"}));
  Step();
  EXPECT_EQ(Holders(), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(loadedEvents, 2);
}

// A3 is replaced before its event is due, yet that event still arrives. Listeners therefore get
// one event per build, not one per level that stays.
TEST_F(LevelTest, TwoLevelChangesInOneFrameBuildTwiceAndAnnounceTwice) {
  Make([](LevelController& c) { c.autoLoad = false; });
  Step();
  game->onLevelChanged.Raise(3);
  game->onLevelChanged.Raise(4);
  EXPECT_EQ(Holders(), (std::vector<std::string>{"A3 (going)", "A4"}));
  EXPECT_EQ(loadedEvents, 0);
  Step();
  EXPECT_EQ(Holders(), (std::vector<std::string>{"A4"}));
  EXPECT_EQ(loadedEvents, 2);
  EXPECT_EQ(Shown(), "A4");
}

TEST_F(LevelTest, WithoutAutoLoadNothingIsBuiltUntilTheLevelChanges) {
  Make([](LevelController& c) { c.autoLoad = false; });
  Step(3);
  EXPECT_EQ(levels->CurrentLevelObject(), nullptr);
  EXPECT_TRUE(Holders().empty());
  EXPECT_EQ(loadedEvents, 0);
  // The index goes from 0 to 1 before anything is built, so A0 is never shown.
  game->IncreaseLevel();
  EXPECT_EQ(Shown(), "A1");
}

// The manual field counts from 1, so 3 means index 2, A2. The file keeps its 7 until IncreaseLevel
// saves 2 + 1 = 3 over it.
TEST_F(LevelTest, ManualStartLevelOverridesTheSavedIndexWithoutSaving) {
  GameData saved;
  saved.level = 7;
  saved.version = app::Version();
  SaveLoadController::SaveData(&saved);
  Make([](LevelController& c) { c.setCurrentLevelManual = 3; });
  Step();
  EXPECT_EQ(Shown(), "A2");
  EXPECT_EQ(game->GetGameData()->level, 2);
  EXPECT_EQ(SaveLoadController::LoadData()->level, 7);
  game->IncreaseLevel();
  EXPECT_EQ(Shown(), "A3");
  EXPECT_EQ(SaveLoadController::LoadData()->level, 3);
}

TEST_F(LevelTest, ATestLevelIsBuiltWhateverTheIndex) {
  const auto test = MakeLevel("Test");
  Make([&](LevelController& c) {
    c.testLevel = test;
    c.setCurrentLevelManual = 5;
  });
  Step();
  EXPECT_EQ(Shown(), "Test");
  EXPECT_EQ(game->GetGameData()->level, 4);
  // Eight increases take the index from 4 to 12, crossing the end of the ten-entry list, so the
  // test level must win on both sides of it.
  for (int i = 0; i < 8; ++i) {
    game->IncreaseLevel();
    EXPECT_EQ(Shown(), "Test");
    Step();
  }
  EXPECT_EQ(game->GetGameData()->level, 12);
}

// The list is empty from the start in the first pass. In the second, index 2 is just past two
// tutorials, and removing them leaves nothing to take a remainder by.
TEST_F(LevelTest, NoUsableLevelLogsAnErrorAndBuildsNothing) {
  for (const bool onlyTutorials : {false, true}) {
    Make([&](LevelController& c) {
      c.autoLoad = false;
      c.useLevelOrder = false;
      if (onlyTutorials) c.levels = {MakeLevel("T0", true), MakeLevel("T1", true)};
    });
    Step();
    ClearLog();
    game->onLevelChanged.Raise(2);
    EXPECT_EQ(levels->CurrentLevelObject(), nullptr);
    EXPECT_EQ(CountLogged(LogKind::Error, "There is no level to load for level index 2"), 1);
    // An event would be due after one frame; the second leaves a margin.
    Step(2);
    EXPECT_EQ(loadedEvents, 0);
    EndRun();
  }
}

}  // namespace
}  // namespace tl::testing
