/*
 * Lets the bot play the game and turns the result into a process exit status. RunAutoplay settles
 * the data folder, boots a session on it, plays, quits, and asks for the status last. Failure to
 * get a folder or to boot ends the run early with status 1.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/autoplay_session.h"
#include "app/game_session.h"
#include "app/run_modes.h"
#include "game/autoplay/autoplay.h"
#include "platform/data/data.h"

namespace tl::program {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "towline-autoplay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer; on failure the path stays
  // empty.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool WithBotDataFolder(Options& options, const TemporaryFolder& temporary) {
  if (!options.dataDir.empty()) return true;
  if (temporary.Path().empty()) {
    std::cerr << "towline: cannot make a temporary data folder for the bot\n";
    return false;
  }
  options.dataDir = temporary.Path();
  return true;
}

bool PlayTheBot(GameSession& session, const Options& options, const std::function<bool()>& afterFrame,
                double showWin) {
  game::AutoplayOptions autoplay;
  autoplay.levels = options.levels;
  autoplay.afterFrame = afterFrame;
  autoplay.showWin = showWin;
  const std::vector<game::LevelOutcome> outcomes = game::RunAutoplay(session.World(), autoplay, std::cout);
  // A run that played no level counts as lost.
  bool allWon = !outcomes.empty();
  for (const game::LevelOutcome& outcome : outcomes) allWon = allWon && outcome.won;
  return allWon;
}

int BotExitStatus(bool allWon) { return EverySaveWritten() && allWon && data::ErrorCount() == 0 ? 0 : 1; }

int RunAutoplay(const Options& options) {
  // Declared before the session, so the folder is removed only after the session is destroyed.
  TemporaryFolder temporary;
  Options run = options;
  if (!WithBotDataFolder(run, temporary)) return 1;
  GameSession session;
  if (!session.Boot(run)) return 1;
  const bool allWon = PlayTheBot(session, run, {});
  session.Quit();
  return BotExitStatus(allWon);
}

}  // namespace tl::program
