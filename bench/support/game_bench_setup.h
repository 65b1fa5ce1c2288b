#pragma once
// What a benchmark of the whole game needs once per program: a data folder of its own (for the save file
// the game controller writes), every game type registered, and the project settings of the shipped assets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/data/project.h"

namespace tl::bench {

struct GameBenchSetup {
  std::filesystem::path folder;
  data::ProjectSettings project;
};

/// Wall-clock time of the timed parts of a benchmark loop, for rates per wall second (Google Benchmark's
/// rate counters divide by CPU time unless the whole benchmark is timed in real time).
class WallTime {
 public:
  void Start() { started_ = std::chrono::steady_clock::now(); }
  void Stop() { seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }
  double Seconds() const { return seconds_; }
  /// `amount` per wall second, as a plain counter.
  benchmark::Counter PerSecond(double amount) const { return benchmark::Counter(seconds_ > 0.0 ? amount / seconds_ : 0.0); }

 private:
  std::chrono::steady_clock::time_point started_;
  double seconds_ = 0.0;
};

/// Made on first use, removed when the program ends.
GameBenchSetup& TheGameSetup();

/// A runtime with the project settings applied and the publisher SDK recording (nothing is written).
std::unique_ptr<Runtime> FreshGameRuntime();

/// How many level templates the game ships (level_01.json on), read from the assets folder.
int ShippedLevelCount();

/// The benchmark loop of a whole level played headless: each iteration builds the main scene from a fresh
/// save (untimed: that is the game's start-up), then the level is built and the bot plays level
/// `levelNumber` (1-based) to the win; the counter "simulated_per_wall" reports simulated seconds per
/// wall-clock second of that.
void PlayLevelToTheWin(benchmark::State& state, int levelNumber);

}  // namespace tl::bench
