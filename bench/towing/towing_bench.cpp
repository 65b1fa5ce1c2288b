// A whole level played headless: the game's main scene builds level 1 and the bot drags the hook onto the car
// and holds until the level is won. Reported as simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include "support/game_bench_setup.h"

namespace tl {
namespace {

void BM_LevelOneFromLoadToWin(benchmark::State& state) { bench::PlayLevelToTheWin(state, 1); }
BENCHMARK(BM_LevelOneFromLoadToWin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
