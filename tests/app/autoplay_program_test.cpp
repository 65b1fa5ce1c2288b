// towline --autoplay: the bot's report and exit status, a player's data folder left alone, and the frames of
// its play written as pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/save/game_data_writer.h"
#include "platform/core/files.h"
#include "support/test_folder.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AutoplayProgram : public ::testing::Test {
 protected:
  AutoplayProgram() : home_("towline_autoplay") {
  }

  /// Runs the program with `home_` as the player's home and data folder; the exit status.
  int Towline(const std::string& arguments) {
    // With both display variables unset and SDL on its offscreen driver, the run needs no screen.
    // HOME and XDG_DATA_HOME point into the test's folder, so the player's default save location
    // becomes PlayersFolder(), where a test can look for it. Stdout is overwritten by each call,
    // so Out() holds the report of the last run only.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen HOME=" +
                                home_.Path().string() + " XDG_DATA_HOME=" + (home_ / "data").string() + " " +
                                TOWLINE_PROGRAM + " " + arguments + " > " + Out().string() + " 2> /dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which also counts as a failure in the checks against 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Out() const { return home_ / "stdout.txt"; }
  fs::path PlayersFolder() const { return home_ / "data" / "towline"; }

  tl::testing::TestFolder home_;
};

TEST_F(AutoplayProgram, PlaysInAFolderOfItsOwnAndReportsEachLevel) {
  EXPECT_EQ(Towline("--headless --autoplay --levels 2 --release"), 0);
  const std::string report = ReadText(Out());
  EXPECT_NE(report.find("Level 1 \"Straight Road\": won with Tow 1 -> Car 1 after 1 try, "), std::string::npos) << report;
  EXPECT_NE(report.find("Level 2 \"Two Lanes\": won with Tow 1 -> Car 2, Tow 2 -> Car 1 after 2 tries, "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(" s simulated"), std::string::npos);
  // No --data-dir was given, so a save made in the default place would show up here.
  EXPECT_FALSE(fs::exists(PlayersFolder() / "VorlanGames.vorlan")) << "the player's save is never touched";
}

TEST_F(AutoplayProgram, KeepsItsDataWhereItIsTold) {
  const fs::path folder = home_ / "bot";
  EXPECT_EQ(Towline("--headless --autoplay --levels 1 --release --data-dir " + folder.string()), 0);
  EXPECT_TRUE(fs::exists(folder / "VorlanGames.vorlan"));
  // Neither --headless nor --screenshot is given, so this run wants a window and must refuse.
  EXPECT_NE(Towline("--autoplay --levels 1"), 0) << "there is no display to watch it on";
}

TEST_F(AutoplayProgram, WritesEveryNthFrameOfItsPlay) {
  const fs::path shots = home_ / "shots";
  fs::create_directories(shots);
  EXPECT_EQ(Towline("--autoplay --levels 1 --release --screenshot " + (shots / "bot.png").string() + " --every 100"), 0);
  EXPECT_NE(ReadText(Out()).find("Level 1 \"Straight Road\": won with Tow 1 -> Car 1 after 1 try, "), std::string::npos)
      << ReadText(Out());
  // The frame number goes before the extension, padded to six digits: with --every 100, frames 100
  // and 200 are written and 150 is not.
  EXPECT_TRUE(fs::exists(shots / "bot_000100.png"));
  EXPECT_TRUE(fs::exists(shots / "bot_000200.png"));
  EXPECT_FALSE(fs::exists(shots / "bot_000150.png"));
  EXPECT_FALSE(fs::exists(PlayersFolder() / "VorlanGames.vorlan")) << "the player's save is never touched";
  EXPECT_NE(Towline("--headless --autoplay --levels 1 --every 10"), 0) << "--every needs --screenshot";
}

// Past the end of the level list the levels repeat, up to the last index a record can hold.
TEST_F(AutoplayProgram, NumbersTheLastLevelIndexRightly) {
  const fs::path folder = home_ / "far";
  fs::create_directories(folder);
  game::GameData record;
  // The saved level counts from 0 and the report from 1, so INT32_MAX (2147483647) must print as
  // 2147483648, a number that no longer fits in 32 signed bits.
  record.level = INT32_MAX;
  ASSERT_TRUE(files::WriteAll((folder / "VorlanGames.vorlan").string(), game::WriteGameData(record)));
  // The exit status is left unchecked, since only the number in the report matters here.
  Towline("--headless --autoplay --levels 1 --release --data-dir " + folder.string());
  const std::string report = ReadText(Out());
  EXPECT_NE(report.find("Level 2147483648 \""), std::string::npos) << report;
}

}  // namespace
}  // namespace tl
