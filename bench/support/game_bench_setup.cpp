#include "support/game_bench_setup.h"

#include <unistd.h>

#include <cstdio>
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

int ShippedLevelCount() {
  const std::filesystem::path folder = std::filesystem::path(TOWLINE_ASSETS_SOURCE) / "levels" / "templates";
  for (int count = 0;; ++count) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", count + 1);
    if (!std::filesystem::exists(folder / name)) return count;
  }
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
    // The main scene is the game's start-up, done once a run: the level is built at the first frame.
    if (!data::BuildScene(*runtime, "scenes/main.json")) {
      state.SkipWithError("the main scene did not build");
      break;
    }
    if (game::LevelController* levels = game::LevelController::Instance()) levels->setCurrentLevelManual = levelNumber;
    state.ResumeTiming();
    wall.Start();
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
