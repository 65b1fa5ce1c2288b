// The level-event reporter: what the publisher's SDK receives for each course of play, and what the record
// remembers of it.

#include <cstdint>
#include <filesystem>

#include "game/boot/vorlan_quorvex.h"
#include "game/flow/game_controller.h"
#include "game/flow/save_load_controller.h"
#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/sdk/recording_backend.h"
#include "support/headless_fixture.h"
#include "support/test_folder.h"

namespace tl::testing {

using namespace ::tl::game;

namespace {

using Call = quorvex::RecordingBackend::Call;

struct Course {
  const char* name;
  bool development = false;
  bool muteInDebug = true;
  /// The saved record the run starts from.
  int32_t savedLevel = 0;
  std::vector<int32_t> savedStarts;
  /// Played after the first frame (which starts the game): complete, lose, restart, next, back.
  std::vector<std::string> play;
  std::vector<Call> sent;
  std::vector<int32_t> starts, ends, fails;
};

Call Started(int64_t n) { return {"levelStarted", n}; }
Call Completed(int64_t n) { return {"levelCompleted", n}; }
Call Failed(int64_t n) { return {"levelFailed", n}; }

const Course kCourses[] = {
    {"LevelZeroIsReportedAsOne", false, true, 0, {}, {"complete"}, {Started(1), Completed(1)}, {1}, {1}, {}},
    {"OneCompletionPerLevel", false, true, 0, {}, {"complete", "next", "back", "complete"},
     {Started(1), Completed(1), Started(2)}, {1, 2}, {1}, {}},
    {"EveryFailureOfLevelThree", false, true, 2, {}, {"lose", "restart", "lose"},
     {Started(3), Failed(3), Failed(3), Failed(3)}, {3}, {}, {3, 3, 3}},
    {"StartSentInAnEarlierRun", false, true, 0, {1}, {"lose"}, {Failed(1)}, {1}, {}, {1}},
    {"MutedInADevelopmentBuild", true, true, 0, {}, {"complete", "next", "lose"}, {}, {}, {}, {}},
    {"UnmutedDevelopmentBuildReports", true, false, 0, {}, {"complete"}, {Started(1), Completed(1)}, {1}, {1}, {}},
    // The record holds int 32 numbers: the last index's number is kept in a form no other level has.
    {"TheLastLevelIndexOncePerRecord", false, true, INT32_MAX, {}, {"complete", "restart", "complete"},
     {Started(int64_t{INT32_MAX} + 1), Completed(int64_t{INT32_MAX} + 1), Failed(int64_t{INT32_MAX} + 1)},
     {INT32_MIN}, {INT32_MIN}, {INT32_MIN}},
};

class Reporting : public HeadlessTest, public ::testing::WithParamInterface<Course> {
 protected:
  Reporting() {
    app::SetPersistentDataPath(folder_.Path().string());
    development_ = app::IsDevelopmentBuild();
  }
  ~Reporting() override {
    Shutdown();
    app::SetDevelopmentBuild(development_);
  }

 private:
  tl::testing::TestFolder folder_{"towline_reporter"};
  bool development_;
};

TEST_P(Reporting, SendsWhatTheCourseOfPlayCallsFor) {
  const Course& course = GetParam();
  app::SetDevelopmentBuild(course.development);
  auto& sdk = quorvex::UseBackend<quorvex::RecordingBackend>();
  GameData saved;
  saved.version = app::Version();
  saved.level = course.savedLevel;
  saved.levelStartEventLevels = course.savedStarts;
  SaveLoadController::SaveData(&saved);

  // The reporter is made first, so its first-frame step adds its listeners before the game starts.
  SceneObject& object = World().BeginBuild("Services");
  object.AddComponent<VorlanQuorvex>().muteInDebug = course.muteInDebug;
  GameController& game = object.AddComponent<GameController>();
  World().EndBuild(object);
  Step();
  for (const std::string& step : course.play) {
    if (step == "complete") game.CompleteGame();
    if (step == "lose") game.LoseGame();
    if (step == "restart") game.RestartLevel();
    if (step == "next") game.IncreaseLevel();
    if (step == "back") game.DebugDecreaseLevel();
    Step();
  }

  EXPECT_EQ(sdk.calls, course.sent);
  const GameData& record = *game.GetGameData();
  EXPECT_EQ(record.levelStartEventLevels, course.starts);
  EXPECT_EQ(record.levelEndEventLevels, course.ends);
  EXPECT_EQ(record.levelFailEventLevels, course.fails);
}

INSTANTIATE_TEST_SUITE_P(Courses, Reporting, ::testing::ValuesIn(kCourses),
                         [](const ::testing::TestParamInfo<Course>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::testing
