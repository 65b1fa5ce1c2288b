// The towline program itself: a headless run on a fresh data folder, the start level from the command line,
// and bad data, which names the file, the object path and the field and ends the run with a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/save/game_data_reader.h"
#include "platform/core/files.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// The reporter is silent in development builds: runs of a Debug build ask for release behaviour.
#ifdef NDEBUG
constexpr const char* kBuildFlag = "";
#else
constexpr const char* kBuildFlag = " --release";
#endif

struct Outcome {
  int exitCode = -1;
  std::string errors;  // what the program wrote to stderr
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TowlineProgram : public ::testing::Test {
 protected:
  TowlineProgram() {
    folder_ = fs::path(::testing::TempDir()) / ("towline_program_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~TowlineProgram() override { fs::remove_all(folder_); }

  fs::path Folder(const std::string& name) const { return folder_ / name; }

  Outcome Towline(const std::string& arguments) {
    const fs::path errors = folder_ / "stderr.txt";
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TOWLINE_PROGRAM + " " + arguments +
                                " > /dev/null 2> " + errors.string();
    const int status = std::system(command.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(errors)};
  }

  /// A copy of the game's assets folder with one file replaced.
  fs::path AssetsWith(const std::string& path, const std::string& text) {
    const fs::path assets = folder_ / "assets";
    fs::remove_all(assets);
    fs::copy(TOWLINE_ASSETS_SOURCE, assets, fs::copy_options::recursive);
    std::ofstream(assets / path) << text;
    return assets;
  }

 private:
  fs::path folder_;
};

TEST_F(TowlineProgram, HeadlessRunOnAFreshFolderSavesAndReportsTheFirstLevel) {
  const fs::path data = Folder("fresh");
  const Outcome run = Towline("--headless --frames 300 --data-dir " + data.string() + kBuildFlag);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  const auto bytes = files::ReadAll((data / "VorlanGames.vorlan").string());
  ASSERT_TRUE(bytes);
  const game::GameDataReadResult read = game::ReadGameData(*bytes);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->level, 0);
  EXPECT_EQ(read.record->levelStartEventLevels, (std::vector<int32_t>{1}));
  const std::string analytics = ReadText(data / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("event": "levelStarted", "level": 1})"), std::string::npos) << analytics;
}

TEST_F(TowlineProgram, StartsAtTheLevelAskedFor) {
  const fs::path data = Folder("level");
  const Outcome run = Towline("--headless --frames 120 --level 3 --seed 5 --data-dir " + data.string() + kBuildFlag);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const auto bytes = files::ReadAll((data / "VorlanGames.vorlan").string());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(game::ReadGameData(*bytes).record->level, 2);
  EXPECT_NE(ReadText(data / "analytics.jsonl").find(R"("level": 3})"), std::string::npos);
}

TEST_F(TowlineProgram, WithoutADisplayAWindowedRunSaysSoAndFails) {
  const Outcome run = Towline("--data-dir " + Folder("window").string());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("there is no display"), std::string::npos) << run.errors;
}

struct BadFile {
  const char* name;
  std::string path;
  std::string text;
  /// The message, with "<assets>/" standing for the assets folder.
  std::string error;
};

const BadFile kBadFiles[] = {
    {"InvalidJson", "scenes/main.json", "{\"name\": \"Main\", \"objects\": [}",
     "<assets>/scenes/main.json:1:30: invalid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
    {"UnknownComponentType", "scenes/main.json",
     R"({"objects": [{"name": "Game", "children": [{"name": "Controller", "components": [{"type": "GameControler"}]}]}]})",
     R"(<assets>/scenes/main.json: Game/Controller: type: unknown component type "GameControler")"},
    {"UnknownField", "levels/templates/level_02.json",
     R"({"name": "Level 2", "components": [{"type": "LevelObject"}], "children": [
         {"name": "Truck", "components": [{"type": "MeshRenderer", "colour": "#FF0000"}]}]})",
     "<assets>/levels/templates/level_02.json: Level 2/Truck: MeshRenderer.colour: unknown field"},
    {"WrongValueType", "levels/templates/level_01.json",
     R"({"name": "Level 1", "components": [{"type": "LevelObject"}], "children": [
         {"name": "Car", "components": [{"type": "MeshRenderer", "color": 7}]}]})",
     "<assets>/levels/templates/level_01.json: Level 1/Car: MeshRenderer.color:"},
    {"DanglingReference", "scenes/main.json",
     R"({"objects": [{"name": "Cameras", "components": [{"type": "CameraController", "virtualCameras": [
         {"status": "Camera1", "camera": {"ref": "camera9", "component": "VirtualCamera"}}]}]}]})",
     R"(<assets>/scenes/main.json: Cameras: CameraController.virtualCameras: dangling reference "camera9")"},
    {"MissingRequiredReference", "scenes/loading.json",
     R"({"objects": [{"id": "label", "name": "Label", "components": [{"type": "Text"}]},
         {"name": "Loader", "components": [{"type": "LoadingScene", "loadingText": {"ref": "label", "component": "Text"}}]}]})",
     "<assets>/scenes/loading.json: Loader: LoadingScene.fillBar: missing required reference"},
    {"BadProjectSettings", "project.json", R"({"buildList": ["scenes/loading.json"], "fixedStep": 0})",
     "<assets>/project.json: fixedStep: the fixed step must be more than 0 seconds"},
};

class BadAssets : public TowlineProgram, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadAssets, NameFileObjectAndFieldAndFail) {
  const BadFile& bad = GetParam();
  const fs::path assets = AssetsWith(bad.path, bad.text);
  const Outcome run = Towline("--headless --frames 120 --assets " + assets.string() + " --data-dir " + Folder("data").string());
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  std::string expected = bad.error;
  expected.replace(expected.find("<assets>"), 8, assets.string());
  EXPECT_NE(run.errors.find(expected), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Files, BadAssets, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
