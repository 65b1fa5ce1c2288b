// towline-save: the record as JSON and back, and the command line itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/files.h"
#include "save_json.h"
#include "support/test_folder.h"

namespace tl::game {
namespace {

using Json = nlohmann::ordered_json;

// Comparing the dumped text checks order as well as values, because ordered_json keeps insertion
// order. Speed is set before Income and must stay first, which rules out sorting by key, and the
// repeated 4 must survive as a duplicate. The untouched fields pin the defaults, among them an
// AttemptCount of 1 and a null version.
TEST(SaveJson, ShowsEveryFieldInDeclarationOrder) {
  GameData record;
  record.money = -3;
  record.playerName.reset();
  record.UpgradeData.Set("Speed", 2);
  record.UpgradeData.Set("Income", 1);
  record.levelFailEventLevels = {4, 4};
  EXPECT_EQ(GameDataToJson(record).dump(),
            R"({"highScore":0,"numberOfSessions":0,"money":-3,"playerName":null,"adsDisabled":false,)"
            R"("version":null,"level":0,"stage":0,"audioMuted":false,"hapticMuted":false,"AttemptCount":1,)"
            R"("UpgradeData":{"Speed":2,"Income":1},"levelStartEventLevels":[],"levelEndEventLevels":[],)"
            R"("levelFailEventLevels":[4,4]})");
}

// Fields absent from the JSON must equal those of a default-constructed record. B comes before A
// in the input, and `expected` sets them in the same order.
TEST(SaveJson, ReadsAnySubsetAndKeepsTheOtherDefaults) {
  const GameData record = GameDataFromJson(Json::parse(
      R"({"level": 7, "version": "1.2", "UpgradeData": {"B": 1, "A": 0}, "levelEndEventLevels": [1, 2, 3]})"));
  GameData expected;
  expected.level = 7;
  expected.version = "1.2";
  expected.UpgradeData.Set("B", 1);
  expected.UpgradeData.Set("A", 0);
  expected.levelEndEventLevels = {1, 2, 3};
  EXPECT_EQ(record, expected);
  // Writing, reading and writing again must give the same JSON, so nothing is lost on the way
  // through a record.
  EXPECT_EQ(GameDataToJson(record), GameDataToJson(GameDataFromJson(GameDataToJson(record))));
}

TEST(SaveJson, RejectsUnknownFieldsAndWrongTypesByName) {
  // Each pair is an input and a fragment its error must contain. 2147483648 and -2147483649 lie
  // one step outside the 32-bit range on either side, so they catch a reader that wraps or clamps.
  const std::pair<const char*, const char*> cases[] = {
      {R"([1, 2])", "must be a JSON object"},
      {R"({"gold": 5})", "unknown field \"gold\""},
      {R"({"money": 1.5})", "\"money\" must be an int 32"},
      {R"({"money": 2147483648})", "\"money\" must be an int 32"},
      {R"({"level": -2147483649})", "\"level\" must be an int 32"},
      {R"({"adsDisabled": 1})", "\"adsDisabled\" must be true or false"},
      {R"({"playerName": 5})", "\"playerName\" must be a string or null"},
      {R"({"UpgradeData": []})", "\"UpgradeData\" must be an object"},
      {R"({"UpgradeData": {"Speed": "2"}})", "\"UpgradeData.Speed\" must be an int 32"},
      {R"({"levelStartEventLevels": [1, "2"]})", "\"levelStartEventLevels element\" must be an int 32"},
  };
  for (const auto& [json, reason] : cases) {
    // Only std::invalid_argument is accepted. An exception of another type leaves the test body,
    // fails the test and skips the remaining cases.
    try {
      GameDataFromJson(Json::parse(json));
      ADD_FAILURE() << json << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

// The result of one command line; `output` holds standard output and standard error together.
struct ToolRun {
  int exitCode;
  std::string output;
};

// Runs the tool through the shell with `input` piped to its standard input. The input sits inside
// single quotes, so it must not contain one itself; passing it as an argument to '%s' keeps printf
// from interpreting percent signs or backslashes in it. TOWLINE_SAVE_TOOL must be a string
// literal, since it is joined to its neighbours at compile time.
ToolRun RunTool(const std::string& arguments, const std::string& input = "") {
  const std::string command = "printf '%s' '" + input + "' | " TOWLINE_SAVE_TOOL " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // The status is that of the shell, which passes on the exit code of the last command in the
  // pipe. A tool killed by a signal shows up as a code above 128, and -1 means the shell itself
  // did not exit normally, so neither can be mistaken for an orderly failure with code 1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Gives each test its own folder for the files the tool reads and writes.
class SaveTool : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  tl::testing::TestFolder folder_{"towline_save_tool"};
};

TEST_F(SaveTool, WriteMakesTheGamesOwnFileAndShowPrintsItBack) {
  const ToolRun write = RunTool("write " + Path("save.vorlan"), R"({"money": 12, "levelStartEventLevels": [1, 2]})");
  ASSERT_EQ(write.exitCode, 0) << write.output;
  GameData expected;
  expected.money = 12;
  expected.AddLevelEvent(1, GameData::EventType::Start);
  expected.AddLevelEvent(2, GameData::EventType::Start);
  // The comparison is byte for byte with the game's writer, so a file that merely reads back to
  // the same record would not be enough.
  EXPECT_EQ(files::ReadAll(Path("save.vorlan"), kMaxSaveFileBytes).bytes, WriteGameData(expected));

  const ToolRun show = RunTool("show " + Path("save.vorlan"));
  ASSERT_EQ(show.exitCode, 0) << show.output;
  EXPECT_EQ(Json::parse(show.output), GameDataToJson(expected));
}

TEST_F(SaveTool, UnreadableInputFailsWithTheReason) {
  // Three bytes are too few for a record, so the reader has to report truncation.
  ASSERT_TRUE(files::WriteAll(Path("cut.vorlan"), {0, 1, 0}));
  const ToolRun show = RunTool("show " + Path("cut.vorlan"));
  EXPECT_EQ(show.exitCode, 1);
  EXPECT_NE(show.output.find("is unreadable: truncated"), std::string::npos) << show.output;

  const ToolRun write = RunTool("write " + Path("new.vorlan"), R"({"gold": 1})");
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_NE(write.output.find("unknown field \"gold\""), std::string::npos) << write.output;
  // Refused input must not leave a file behind, not even an empty one.
  EXPECT_FALSE(files::Exists(Path("new.vorlan")));
}

// A record is two levels deep; input nested far deeper is refused before anything walks it.
TEST_F(SaveTool, DeeplyNestedInputIsRefusedWithoutCrashing) {
  constexpr int kDepth = 100000;
  // The first round nests bare arrays; the second puts them inside UpgradeData, so the depth is
  // also met below a known field.
  for (const std::string& field : {std::string(), std::string(R"({"UpgradeData": )")}) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(Path("deep.json")) << field << std::string(kDepth, '[') << std::string(kDepth, ']')
                                     << (field.empty() ? "" : "}");
    // The shell applies the redirection after connecting the pipe, so the tool reads deep.json
    // rather than RunTool's empty input. This also keeps 200,000 brackets off the command line.
    const ToolRun write = RunTool("write " + Path("deep.vorlan") + " < " + Path("deep.json"));
    EXPECT_EQ(write.exitCode, 1) << field;
    // Only the start of the output is shown on failure, as it could echo the huge input.
    EXPECT_NE(write.output.find("nested more than"), std::string::npos) << write.output.substr(0, 200);
    EXPECT_FALSE(files::Exists(Path("deep.vorlan")));
  }
}

}  // namespace
}  // namespace tl::game
