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
/// of its frames (false stops it), and each win screen shows for `showWin` seconds. The run's exit status: 0
/// when every level it played was won, every save was written and the data gave no error.
int PlayTheBot(GameSession& session, const Options& options, const std::function<bool()>& afterFrame,
               double showWin = 0.0);

}  // namespace tl::program
