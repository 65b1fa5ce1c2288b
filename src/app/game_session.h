#pragma once
// One run of the game, whatever the mode: the application set up from the command line, the project and
// its types, the publisher's SDK, the runtime with the loading scene open, frames, and the quit path.
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/core/runtime.h"

namespace tl::program {

class GameSession {
 public:
  GameSession() = default;
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Sets everything up and opens scene 0. False, with the reason printed, when the game cannot start.
  bool Boot(const Options& options);
  Runtime& World() { return *runtime_; }

  /// Runs one frame of `deltaTime` seconds. False once the game data has given an error: the run must stop.
  bool Frame(double deltaTime);
  /// The quit notice (the game saves), then every object goes the way of a destroyed one.
  void Quit();

 private:
  std::unique_ptr<Runtime> runtime_;
};

/// Whether every save the run asked for reached the disk; otherwise says on stderr how many did not.
bool EverySaveWritten();

/// The assets folder: --assets, else $TOWLINE_ASSETS, else the source tree's assets folder.
std::string AssetsFolder(const Options& options);

}  // namespace tl::program
