#pragma once
// What the bot's headless and windowed runs share: the data folder it plays in and its play of the game.
#include <functional>
#include <string>

#include "app/options.h"

namespace tl::program {

class GameSession;

/// A fresh folder under the system's temporary folder, removed with everything in it at the end of the run.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  /// Empty when the folder could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

/// `options` with the bot's data folder: --data-dir, else `temporary` (a player's save is never touched).
/// False, with the reason on stderr, when there is none.
bool WithBotDataFolder(Options& options, const TemporaryFolder& temporary);

/// The bot plays in the booted `session` and prints its report on stdout; `afterFrame` is called after each
/// of its frames (false stops it), and each win screen shows for `showWin` seconds. Whether it won every
/// level it played. The session stays open: its caller quits it.
bool PlayTheBot(GameSession& session, const Options& options, const std::function<bool()>& afterFrame,
                double showWin = 0.0);

/// The bot's exit status, once its session has quit: 0 when it won every level it played (`allWon`), every
/// save was written and the data gave no error.
int BotExitStatus(bool allWon);

}  // namespace tl::program
