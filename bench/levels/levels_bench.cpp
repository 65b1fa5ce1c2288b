// Every shipped level headless: the bot playing each one from its build to the win, in simulated seconds per
// wall-clock second; and the cost of many copies of one level side by side in one scene against one copy,
// which stays near linear only while a physics query costs what changed rather than the whole world.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "support/game_bench_setup.h"

namespace tl {
namespace {

void BM_LevelPlayedToTheWin(benchmark::State& state) { bench::PlayLevelToTheWin(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LevelPlayedToTheWin)->ArgName("level")->DenseRange(1, bench::ShippedLevelCount())->Unit(benchmark::kMillisecond);

constexpr const char* kCopiedLevel = "levels/templates/level_06.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCopyFrames = 5 * 60;
/// Far enough apart that no copy's ropes, cars or traffic reach another's.
constexpr float kCopySpacing = 200.0f;

/// `copies` copies of the level in one scene, side by side.
std::unique_ptr<Runtime> CopiesOfTheLevel(int copies) {
  std::unique_ptr<Runtime> runtime = bench::FreshGameRuntime();
  const std::shared_ptr<const Template> level = data::LoadTemplate(kCopiedLevel);
  for (int copy = 0; copy < copies; ++copy) {
    SceneObject& holder = runtime->CreateObject("Level " + std::to_string(copy + 1));
    holder.GetTransform().SetPosition({kCopySpacing * static_cast<float>(copy), 0.0f, 0.0f});
    if (!level || !level->Instantiate(&holder)) return nullptr;
  }
  return runtime;
}

/// Wall seconds of `kCopyFrames` frames of `copies` copies, the fastest of a few runs.
double SecondsToRun(int copies) {
  double fastest = 0.0;
  for (int run = 0; run < 3; ++run) {
    std::unique_ptr<Runtime> runtime = CopiesOfTheLevel(copies);
    if (!runtime) return 0.0;
    bench::WallTime wall;
    wall.Start();
    for (int frame = 0; frame < kCopyFrames; ++frame) runtime->Frame(kFrame);
    wall.Stop();
    if (run == 0 || wall.Seconds() < fastest) fastest = wall.Seconds();
  }
  return fastest;
}

// The counter "cost_per_copy_vs_one" is the wall time of N copies over N times that of one copy, both
// measured in this run: 1 when the cost is linear in the level's size.
void BM_CopiesOfOneLevel(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const double one = SecondsToRun(1);
  if (one <= 0.0) {
    state.SkipWithError("the level did not build");
    return;
  }
  bench::WallTime wall;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Runtime> runtime = CopiesOfTheLevel(copies);
    if (!runtime) {
      state.SkipWithError("the copies did not build");
      break;
    }
    state.ResumeTiming();
    wall.Start();
    for (int frame = 0; frame < kCopyFrames; ++frame) runtime->Frame(kFrame);
    wall.Stop();
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  const double perRun = wall.Seconds() / static_cast<double>(state.iterations());
  state.counters["cost_per_copy_vs_one"] = perRun / (one * copies);
  state.counters["simulated_per_wall"] = benchmark::Counter(kCopyFrames * kFrame / perRun);
}
BENCHMARK(BM_CopiesOfOneLevel)->ArgName("copies")->RangeMultiplier(2)->Range(1, 16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
