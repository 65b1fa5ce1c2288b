#pragma once
// What a benchmark of the whole game needs once per program: a data folder of its own (for the save file
// the game controller writes), every game type registered, and the project settings of the shipped assets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/data/project.h"

namespace tl::bench {

struct GameBenchSetup {
  std::filesystem::path folder;
  data::ProjectSettings project;
};

/// Made on first use, removed when the program ends.
GameBenchSetup& TheGameSetup();

/// A runtime with the project settings applied and the publisher SDK recording (nothing is written).
std::unique_ptr<Runtime> FreshGameRuntime();

/// The benchmark loop of a whole level played headless: each iteration builds the main scene from a fresh
/// save, the bot plays level `levelNumber` (1-based) to the win, and the counter "simulated_per_wall" reports
/// simulated seconds per wall-clock second.
void PlayLevelToTheWin(benchmark::State& state, int levelNumber);

}  // namespace tl::bench
