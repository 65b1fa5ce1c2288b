#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_session.h"
#include "app/run_modes.h"
#include "game/autoplay/autoplay.h"
#include "platform/data/data.h"

namespace tl::program {

namespace {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end of the run.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "towline-autoplay-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int RunAutoplay(const Options& options) {
  // A player's save is never touched: without --data-dir the bot plays in a folder of its own.
  TemporaryFolder temporary;
  Options run = options;
  if (run.dataDir.empty()) {
    if (temporary.Path().empty()) {
      std::cerr << "towline: cannot make a temporary data folder for the bot\n";
      return 1;
    }
    run.dataDir = temporary.Path();
  }
  bool allWon = false;
  {
    GameSession session;
    if (!session.Boot(run)) return 1;
    game::AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    const std::vector<game::LevelOutcome> outcomes = game::RunAutoplay(session.World(), autoplay, std::cout);
    allWon = !outcomes.empty();
    for (const game::LevelOutcome& outcome : outcomes) allWon = allWon && outcome.won;
    session.Quit();
  }
  return EverySaveWritten() && allWon && data::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace tl::program
