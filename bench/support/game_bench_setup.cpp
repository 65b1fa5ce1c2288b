#include "support/game_bench_setup.h"

#include <unistd.h>

#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "game/autoplay/autoplay.h"
#include "game/flow/level_controller.h"
#include "game/setup/game_runtime.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/data/data.h"
#include "platform/sdk/quorvex.h"
#include "platform/sdk/recording_backend.h"

namespace tl::bench {

namespace {
struct Owner {
  Owner() {
    namespace fs = std::filesystem;
    // In memory where the machine has such a folder: the game syncs its save to the disk at each level's
    // start and end, and a disk's sync takes longer than simulating a level (the save benchmark times it).
    const fs::path memory = "/dev/shm";
    std::error_code ignored;
    const fs::path parent = fs::is_directory(memory, ignored) ? memory : fs::temp_directory_path();
    setup.folder = parent / ("towline_bench_" + std::to_string(::getpid()));
    fs::create_directories(setup.folder);
    app::SetPersistentDataPath(setup.folder.string());
    log::SetStderr(false);
    std::string error;
    if (!data::ReadProject(TOWLINE_ASSETS_SOURCE, setup.project, error)) throw std::runtime_error(error);
  }
  ~Owner() { std::filesystem::remove_all(setup.folder); }
  GameBenchSetup setup;
};

/// Swallows the bot's report.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};
}  // namespace

GameBenchSetup& TheGameSetup() {
  static Owner owner;
  return owner.setup;
}

std::unique_ptr<Runtime> FreshGameRuntime() {
  return game::MakeGameRuntime(TheGameSetup().project, game::Analytics::Recording);
}

void PlayLevelToTheWin(benchmark::State& state, int levelNumber) {
  NullBuffer nothing;
  std::ostream report(&nothing);
  double simulated = 0.0;
  WallTime wall;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(TheGameSetup().folder / "VorlanGames.vorlan");
    std::unique_ptr<Runtime> runtime = FreshGameRuntime();
    state.ResumeTiming();
    wall.Start();
    if (!data::BuildScene(*runtime, "scenes/main.json")) {
      state.SkipWithError("the main scene did not build");
      break;
    }
    if (game::LevelController* levels = game::LevelController::Instance()) levels->setCurrentLevelManual = levelNumber;
    game::AutoplayOptions options;
    options.levels = 1;
    const std::vector<game::LevelOutcome> outcomes = game::RunAutoplay(*runtime, options, report);
    if (outcomes.size() != 1 || !outcomes.front().won || outcomes.front().levelNumber != levelNumber) {
      state.SkipWithError("the level was not won");
      break;
    }
    simulated += runtime->Time();
    wall.Stop();
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["simulated_per_wall"] = wall.PerSecond(simulated);
}

}  // namespace tl::bench
