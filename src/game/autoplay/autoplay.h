#pragma once
// The level-playing bot. It plays through the scripted input backend as a player would: it presses each
// hook at its screen position, drags it across the drag surface to a car, lets go, then holds a finger on
// the screen until the level ends, lifting it while traffic, a bridge deck or a sliding hole would meet a
// car (see autoplay_watch.h). A level that is not won is rebuilt through the game's own restart and played
// again: on levels with moving hazards with two other hold timings, then with the next pairing of hooks and
// cars (every permutation, up to four trucks). A data error while it plays stops it at that frame.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tl {
class Runtime;
}  // namespace tl

namespace tl::game {

struct AutoplayOptions {
  /// Levels to play from the saved level on; 0 or less: as many as the level list holds.
  int levels = 0;
  /// Game time of one frame, seconds.
  double frameStep = 1.0 / 60.0;
  /// A try that has not ended after this much holding counts as lost.
  double holdLimit = 60.0;
};

struct LevelOutcome {
  /// 1-based, as shown to the player; 64-bit, so the last level index still has a number.
  int64_t levelNumber = 0;
  std::string levelName;
  bool won = false;
  /// For each tow (in the level's order), the index of the car its hook was dropped on, in the winning try.
  std::vector<int> pairing;
  int tries = 0;
  /// Game time from the level's first build to its win (or to giving up), seconds.
  double simulatedSeconds = 0.0;
};

/// Plays in `runtime`, whose main scene (game controller, level controller, input controller, main camera)
/// is open or opening. Prints one line per level to `out`. Returns the outcome of every level played.
std::vector<LevelOutcome> RunAutoplay(Runtime& runtime, const AutoplayOptions& options, std::ostream& out);

/// "Tow 1 -> Car 2, Tow 2 -> Car 1".
std::string DescribePairing(const std::vector<int>& pairing);

}  // namespace tl::game
