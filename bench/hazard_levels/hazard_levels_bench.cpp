// "Two-Way Street", the level with two traffic lanes, simulated headless, reported as simulated seconds per
// wall-clock second: the lanes running for half a minute while the car waits, and the bot playing the level
// from its build to the win through the game's main scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/hazards/dummy_car.h"
#include "platform/core/asset.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "support/game_bench_setup.h"

namespace tl {
namespace {

constexpr const char* kLevel = "levels/templates/level_08.json";
/// Its number in the level order, 1-based.
constexpr int32_t kLevelNumber = 8;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTrafficFrames = 30 * 60;

void BM_TwoLanesOfTraffic(benchmark::State& state) {
  double simulated = 0.0;
  bench::WallTime wall;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Runtime> runtime = bench::FreshGameRuntime();
    const std::shared_ptr<const Template> level = data::LoadTemplate(kLevel);
    SceneObject& holder = runtime->CreateObject("Level");
    if (!level || !level->Instantiate(&holder)) {
      state.SkipWithError("the level did not build");
      break;
    }
    state.ResumeTiming();
    wall.Start();
    for (int frame = 0; frame < kTrafficFrames; ++frame) runtime->Frame(kFrame);
    simulated += runtime->Time();
    wall.Stop();
    state.PauseTiming();
    size_t lanes = 0;
    for (const game::DummyCarController* lane : holder.GetComponentsInChildren<game::DummyCarController>())
      lanes += lane->_dummyCars.empty() ? 0 : 1;
    runtime.reset();
    state.ResumeTiming();
    if (lanes != 2) {
      state.SkipWithError("both lanes should have cars on the road");
      break;
    }
  }
  state.counters["simulated_per_wall"] = wall.PerSecond(simulated);
}
BENCHMARK(BM_TwoLanesOfTraffic)->Unit(benchmark::kMillisecond);

void BM_TwoLanesPlayedToTheWin(benchmark::State& state) { bench::PlayLevelToTheWin(state, kLevelNumber); }
BENCHMARK(BM_TwoLanesPlayedToTheWin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
