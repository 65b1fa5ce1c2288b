// The towline program itself: a headless run on a fresh data folder, the start level from the command line,
// no sound device outside a windowed run, and bad data, which names the file, the object path and the field
// and ends the run with a failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/save/game_data_reader.h"
#include "platform/core/files.h"
#include "support/test_folder.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// The reporter is silent in development builds: runs of a Debug build ask for release behaviour.
#ifdef NDEBUG
constexpr const char* kBuildFlag = "";
#else
// The leading space lets the flag be appended straight to the end of an argument list.
constexpr const char* kBuildFlag = " --release";
#endif

struct Outcome {
  int exitCode = -1;
  std::string errors;  // what the program wrote to stderr
  std::string output;  // and to stdout
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TowlineProgram : public ::testing::Test {
 protected:
  fs::path Folder(const std::string& name) const { return folder_ / name; }

  // Runs the program to its end through the shell and collects its exit code and both streams. The
  // two capture files are the same for every call and overwritten each time, so they are read back
  // before returning. Unlike the other program tests, it sets no SDL video driver.
  Outcome Towline(const std::string& arguments) {
    const fs::path errors = folder_ / "stderr.txt";
    const fs::path output = folder_ / "stdout.txt";
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TOWLINE_PROGRAM + " " + arguments +
                                " > " + output.string() + " 2> " + errors.string();
    const int status = std::system(command.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(errors), ReadText(output)};
  }

  /// A copy of the game's assets folder with one file replaced.
  fs::path AssetsWith(const std::string& path, const std::string& text) {
    const fs::path assets = folder_ / "assets";
    // The old copy must go first: without an overwrite option, fs::copy fails on files that
    // already exist.
    fs::remove_all(assets);
    fs::copy(TOWLINE_ASSETS_SOURCE, assets, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the new text is on disk before a
    // run reads it.
    std::ofstream(assets / path) << text;
    return assets;
  }

 private:
  tl::testing::TestFolder folder_{"towline_program"};
};

TEST_F(TowlineProgram, HeadlessRunOnAFreshFolderSavesAndReportsTheFirstLevel) {
  const fs::path data = Folder("fresh");
  const Outcome run = Towline("--headless --frames 300 --data-dir " + data.string() + kBuildFlag);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  const files::ReadResult file = files::ReadAll((data / "VorlanGames.vorlan").string(), game::kMaxSaveFileBytes);
  ASSERT_TRUE(file.Ok()) << file.error;
  const game::GameDataReadResult read = game::ReadGameData(file.bytes);
  ASSERT_TRUE(read.record) << read.error;
  // The record counts levels from 0 while the start events and analytics count from 1, so the
  // first level shows as 0 here and as 1 below.
  EXPECT_EQ(read.record->level, 0);
  EXPECT_EQ(read.record->levelStartEventLevels, (std::vector<int32_t>{1}));
  const std::string analytics = ReadText(data / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("event": "levelStarted", "level": 1})"), std::string::npos) << analytics;
}

TEST_F(TowlineProgram, StartsAtTheLevelAskedFor) {
  const fs::path data = Folder("level");
  const Outcome run = Towline("--headless --frames 120 --level 3 --seed 5 --data-dir " + data.string() + kBuildFlag);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const files::ReadResult file = files::ReadAll((data / "VorlanGames.vorlan").string(), game::kMaxSaveFileBytes);
  ASSERT_TRUE(file.Ok()) << file.error;
  // Level 3 on the command line is index 2 in the record.
  EXPECT_EQ(game::ReadGameData(file.bytes).record->level, 2);
  EXPECT_NE(ReadText(data / "analytics.jsonl").find(R"("level": 3})"), std::string::npos);
}

// A game started beside the test, writing its stderr where the test reads it; with `fullDisk` every write
// to a file past its first byte fails, as on a full disk.
class RunningGame {
 public:
  RunningGame(const std::string& arguments, bool fullDisk = false) {
    int pipe[2];
    // Without a pipe nothing is started and pid_ stays -1, which tells the destructor that there
    // is no game to stop.
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe[1], STDERR_FILENO);
      ::close(pipe[0]);
      if (fullDisk) {
        // Going over the file size limit raises SIGXFSZ, which would kill the game. Ignored, it
        // lets the write fail with an error the game can report. Both the ignored signal and the
        // limit survive exec.
        std::signal(SIGXFSZ, SIG_IGN);
        // One byte as soft and hard limit. It applies to regular files and not to pipes, so the
        // game's messages still reach the test.
        const rlimit full{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &full);
      }
      // The shell's exec replaces it with the game, so pid_ is the game's own process and a signal
      // from Stop reaches the game rather than a shell around it.
      const std::string command = "exec " + std::string(TOWLINE_PROGRAM) + " " + arguments + " > /dev/null";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    // The parent's write end is closed by now; were it open, the read loop in Wait would never see
    // the end of the stream.
    errors_ = pipe[0];
  }
  // Ends and reaps a game still running when a test leaves early, for example after a failed
  // assertion.
  ~RunningGame() {
    if (pid_ > 0) Stop();
  }
  /// Stops the game (SIGTERM, as Ctrl-C would unless `signal` says otherwise) and waits for its end.
  Outcome Stop(int signal = SIGTERM) {
    ::kill(pid_, signal);
    return Wait();
  }
  Outcome Wait() {
    Outcome outcome;
    char buffer[4096];
    // Reads until the game closes its stderr, and only then waits for it. The other way round, a
    // game that fills the pipe would block on its write while the test blocks on the game.
    for (ssize_t n; (n = ::read(errors_, buffer, sizeof buffer)) > 0;) outcome.errors.append(buffer, static_cast<size_t>(n));
    ::close(errors_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The process is reaped, so its id must not be signalled again; the destructor now does
    // nothing.
    pid_ = -1;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  int errors_ = -1;
};

// Uses EXPECT because gtest's fatal ASSERT works only in functions returning void. Bytes that hold
// no readable record give a default GameData.
game::GameData SavedIn(const fs::path& folder) {
  const files::ReadResult file = files::ReadAll((folder / "VorlanGames.vorlan").string(), game::kMaxSaveFileBytes);
  EXPECT_TRUE(file.Ok()) << file.error;
  return game::ReadGameData(file.bytes).record.value_or(game::GameData{});
}

// The first game on a folder holds it for its whole run; a second one says so, plays, and saves nothing.
TEST_F(TowlineProgram, ASecondGameOnAFolderInUseSaysSoAndRunsWithoutSaving) {
  const fs::path data = Folder("shared");
  RunningGame first("--headless --data-dir " + data.string());
  // Waits up to 5 seconds (500 times 10 ms) for the first game's save file, so that the second
  // game starts only once the first has reached the folder. The first has no --frames and plays on
  // until it is stopped.
  for (int wait = 0; wait < 500 && !fs::exists(data / "VorlanGames.vorlan"); ++wait) ::usleep(10000);
  // Asks for level 4 so that a save by this game would leave index 3 in the record, where the
  // first game's is 0.
  const Outcome second = Towline("--headless --frames 30 --level 4 --data-dir " + data.string() + kBuildFlag);
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_NE(second.errors.find("is in use by another game: this game runs without saving."), std::string::npos)
      << second.errors;
  EXPECT_EQ(SavedIn(data).level, 0) << "the second game saved nothing";
  EXPECT_EQ(first.Stop().exitCode, 0);
  // Checked again because the first game has ended in between and had the last chance to write.
  EXPECT_EQ(SavedIn(data).level, 0);
}

TEST_F(TowlineProgram, FailedSavesEndAHeadlessRunWithAFailure) {
  // Wait runs on the temporary before it is destroyed, so the game comes to its own end after 30
  // frames and is not stopped by a signal.
  const Outcome run = RunningGame("--headless --frames 30 --data-dir " + Folder("full").string(), true).Wait();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("of the game failed"), std::string::npos) << run.errors;
}

TEST_F(TowlineProgram, AnEmptyDataFolderNameIsRefused) {
  // The quotes are for the shell: they pass an empty argument, where nothing at all would leave
  // the option without a value.
  const Outcome run = Towline("--headless --frames 1 --data-dir ''");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("the folder must be named"), std::string::npos) << run.errors;
}

TEST_F(TowlineProgram, WithoutADisplayAWindowedRunSaysSoAndFails) {
  const Outcome run = Towline("--data-dir " + Folder("window").string());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("there is no display"), std::string::npos) << run.errors;
}

TEST_F(TowlineProgram, HeadlessAndScreenshotRunsOpenNoSoundDevice) {
  // SDL's disk driver writes whatever a device would play to this file: a run that opened one would make it.
  const fs::path sink = Folder("sound.raw");
  // Copied into a string, since the pointer from getenv may not survive the setenv calls below.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  // Set in the test's own environment, which the program inherits: the command in Towline removes
  // only the display variables.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sink.c_str(), 1);
  for (const std::string& mode :
       {std::string("--headless --frames 120"), "--screenshot " + Folder("shot.png").string() + " --frames 5"}) {
    const Outcome run = Towline("--data-dir " + Folder("quiet").string() + " " + mode);
    EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.errors;
    EXPECT_FALSE(fs::exists(sink)) << mode;
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  unsetenv("SDL_DISKAUDIOFILE");
}

// One broken asset: the file at `path` inside the assets folder is replaced by `text`, and the run
// must print `error`. `name` becomes part of the test's name.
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
  // 8 is the length of the "<assets>" marker, which each entry of kBadFiles contains; the real
  // folder takes its place.
  expected.replace(expected.find("<assets>"), 8, assets.string());
  EXPECT_NE(run.errors.find(expected), std::string::npos) << run.errors;
}

// A mistake in a level's file stops every kind of run at the frame it shows up in: no picture of the half-built
// level, no bot playing it to the time limit.
TEST_F(TowlineProgram, BadDataStopsEveryRunModeAtOnce) {
  const std::string level = "levels/templates/level_01.json";
  std::string text = ReadText(fs::path(TOWLINE_ASSETS_SOURCE) / level);
  // Guards the replacement below: if the shipped level no longer has this colour, the test stops
  // here instead of replacing at npos, which throws.
  ASSERT_NE(text.find("\"#E8553E\""), std::string::npos);
  // The 9 characters are the quotes, the # and six digits. Dropping the last digit leaves five,
  // which is neither of the two lengths the message asks for.
  text.replace(text.find("\"#E8553E\""), 9, "\"#E8553\"");
  const fs::path assets = AssetsWith(level, text);
  const std::string error = assets.string() + "/" + level + ": Straight Road/Tows/Tow Truck/Truck Body/Cab: " +
                            "MeshRenderer.color: expected a colour like \"#FF8A3D\" or \"#FF8A3D80\", got \"#E8553\"";
  const fs::path picture = Folder("shot.png");
  const std::string common = " --assets " + assets.string() + " --data-dir " + Folder("data").string();
  for (const std::string& mode : {std::string("--headless --frames 120"), "--screenshot " + picture.string() + " --frames 30",
                                  std::string("--headless --autoplay --levels 1")}) {
    const Outcome run = Towline(mode + common);
    EXPECT_EQ(run.exitCode, 1) << mode << "\n" << run.errors;
    EXPECT_NE(run.errors.find(error), std::string::npos) << mode << "\n" << run.errors;
    // The bot's report begins its line on a level with the level number, so finding one would mean
    // that the bot went on to play the broken level.
    EXPECT_EQ(run.output.find("Level 1"), std::string::npos) << mode << ": the bot played on\n" << run.output;
  }
  EXPECT_FALSE(fs::exists(picture));
}

// The entry's name ends the test's name, as in
// Files/BadAssets.NameFileObjectAndFieldAndFail/InvalidJson. gtest wants these names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadAssets, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
