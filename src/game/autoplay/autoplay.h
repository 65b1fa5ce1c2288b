#pragma once
// The level-playing bot. It plays through the scripted input backend as a player would: it presses each
// hook at its screen position, drags it across the drag surface to a car, lets go, then holds a finger on
// the screen until the level ends, lifting it while traffic, a bridge deck or a sliding hole would meet a
// car (see autoplay_watch.h). A level that is not won is rebuilt through the game's own restart and played
// again: on levels with moving hazards with two other hold timings, then with the next pairing of hooks and
// cars (every permutation, up to four trucks). A data error while it plays stops it at that frame.
//
// Tows are numbered in the order of the level's TowController, cars in that of its TargetCarController,
// from 1. Every try that does not win is reported with what ended it. Once a level is won the bot also
// shows it losable: the first try it lost on the way does, or else it plays the other pairings (at most
// `losingProbes` tries) and, where something moves, the winning pairing held without a pause
// from its start or from 1 to 5 s on, until one loses. A tutorial level nothing loses is reported as one.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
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
  /// A try in which nothing moves for this long while the finger is down is given up as stuck, seconds.
  double stuckLimit = 5.0;
  /// After a win, play on to find a pairing or timing that loses the level.
  bool proveLosable = true;
  /// Most tries played after a win to find a losing one.
  int losingProbes = 8;
  /// Called after every frame the bot runs (to draw it, keep real time, write pictures); once it answers
  /// false the bot stops where it is.
  std::function<bool()> afterFrame;
  /// Game time the bot lets a won level's win screen show before it goes on, seconds (for a watcher).
  double showWin = 0.0;
};

/// What ended a try that did not win.
enum class TryEnd { Traffic, OtherCar, Hole, Water, Stuck, Missed, TimedOut, Lost };

/// "wrecked by traffic", "crashed into another car", "fell into a hole", "sank", "stuck: nothing moved for
/// 5.0 s", "the hook missed its car", "not over after 60 s of holding", "lost".
std::string DescribeEnd(TryEnd end, const AutoplayOptions& options);

/// One try that did not win.
struct LostTry {
  /// 1-based, counting every try on the level.
  int number = 0;
  std::vector<int> pairing;
  /// How the holds were timed: "waiting for gaps", "waiting with more room", "waiting with less room",
  /// "holding without a pause" (from 1 to 5 s on); empty on a level where nothing moves.
  std::string timing;
  TryEnd end = TryEnd::Lost;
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
  /// The tries before the win (all of them when the level was not won).
  std::vector<LostTry> lostTries;
  /// A try that lost the level: the first of `lostTries`, or one played after the win to find it.
  std::optional<LostTry> losing;
  /// Whether a hole of the level slides about (see HazardWatch::HasSlidingHoles).
  bool slidingHole = false;
  /// A tutorial level teaches the moves; it need not be losable.
  bool tutorial = false;
};

/// Plays in `runtime`, whose main scene (game controller, level controller, input controller, main camera)
/// is open or opening. Prints one line per level to `out`, then a line per lost try and whether and how the
/// level was lost, and at the end a summary. Returns the outcome of every level played.
std::vector<LevelOutcome> RunAutoplay(Runtime& runtime, const AutoplayOptions& options, std::ostream& out);

/// "Tow 1 -> Car 2, Tow 2 -> Car 1".
std::string DescribePairing(const std::vector<int>& pairing);

}  // namespace tl::game
