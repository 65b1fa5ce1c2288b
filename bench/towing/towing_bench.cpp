// A whole level played headless: the game's main scene builds level 1 and the bot drags the hook onto the car
// and holds until the level is won. Reported as simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

#include "app/autoplay.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/sdk/quorvex.h"
#include "platform/sdk/recording_backend.h"
#include "support/game_bench_setup.h"

namespace tl {
namespace {

namespace fs = std::filesystem;


/// Swallows the bot's report.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void BM_LevelOneFromLoadToWin(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream report(&nothing);
  double simulated = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(bench::TheGameSetup().folder / "VorlanGames.vorlan");  // every run starts at level 1
    quorvex::UseBackend<quorvex::RecordingBackend>();
    auto runtime = std::make_unique<Runtime>();
    data::UseProject(bench::TheGameSetup().project);
    data::ApplyProject(bench::TheGameSetup().project, *runtime);
    state.ResumeTiming();
    if (!data::BuildScene(*runtime, "scenes/main.json")) state.SkipWithError("the main scene did not build");
    AutoplayOptions options;
    options.levels = 1;
    const std::vector<LevelOutcome> outcomes = RunAutoplay(*runtime, options, report);
    if (outcomes.size() != 1 || !outcomes.front().won) state.SkipWithError("level 1 was not won");
    simulated += runtime->Time();
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["simulated_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOneFromLoadToWin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
