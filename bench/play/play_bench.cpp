// Levels of the game's main scene as a player sees them, with the ropes and the interface: frames per second
// drawn by the GL renderer at 540 x 960 (SDL's offscreen driver on Mesa's software rasteriser here, given 1,
// 2 (as a phone would) or 4 threads or as many as LP_NUM_THREADS or the machine gives it) at fixed
// antialiasing (samples or the edge smoothing filter) and as the frame rate governs it, the CPU time of building one frame's draw list with no GPU at all, and a whole frame of logic,
// physics and draw list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/flow/level_controller.h"
#include "game/setup/game_drawing.h"
#include "game/setup/game_runtime.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sample_governor.h"
#include "platform/sdk/quorvex.h"
#include "platform/sdk/recording_backend.h"
#include "platform/ui/text.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

/// Levels shown: the first, the three-truck level and the busiest.
constexpr int kLevels[] = {1, 6, 13};

/// The main scene with level `number` built and announced, in a data folder of its own, drawn the game's way.
class Level {
 public:
  explicit Level(int number)
      : folder_(fs::temp_directory_path() / ("towline_play_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    app::SetPersistentDataPath(folder_.string());
    log::SetStderr(false);
    ui::SetFontPath(game::kInterfaceFont);
    data::ProjectSettings project;
    std::string error;
    if (!data::ReadProject(TOWLINE_ASSETS_SOURCE, project, error)) throw std::runtime_error(error);
    runtime_ = game::MakeGameRuntime(project, game::Analytics::Recording);
    if (!data::BuildScene(*runtime_, "scenes/main.json")) throw std::runtime_error("the main scene cannot be built");
    if (game::LevelController* levels = game::LevelController::Instance()) levels->setCurrentLevelManual = number;
    drawing_ = std::make_unique<game::GameDrawing>(*runtime_);
    for (int frame = 0; frame < 3; ++frame) runtime_->Frame(1.0 / 60.0);  // built, then announced
  }
  ~Level() {
    render::RenderSystem::Of(*runtime_).SetRenderer(nullptr);
    drawing_.reset();
    runtime_.reset();
    fs::remove_all(folder_);
  }

  Runtime& World() { return *runtime_; }
  render::RenderSystem& Rendering() { return render::RenderSystem::Of(*runtime_); }

 private:
  fs::path folder_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<game::GameDrawing> drawing_;
};

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Frames drawn before any is timed.
constexpr int kWarmUpFrames = 20;

/// The samples argument that lets the renderer choose them by frame time, as a player's window does.
constexpr int kGoverned = -1;

/// The threads argument that leaves the software rasteriser as many as the environment gives it.
constexpr int kEnvironmentThreads = 0;

/// Gives the software rasteriser `threads` threads in the windows opened from now on (it reads the setting
/// when a window's display is opened), or what the environment gave it for kEnvironmentThreads.
void UseRasterThreads(int threads) {
  static const std::optional<std::string> given = [] {
    const char* value = std::getenv("LP_NUM_THREADS");
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }();
  if (threads != kEnvironmentThreads) {
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
  } else if (given) {
    setenv("LP_NUM_THREADS", given->c_str(), 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

// One frame drawn and finished by the GPU: what holds the frame rate of a player's window. The second
// argument is the antialiasing: 4 or 2 samples, edge smoothing (1) or none (0) throughout, or governed (-1),
// settled before it is timed; the third the rasteriser's threads.
void BM_GlFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps an existing choice (a display under Xvfb)
  UseRasterThreads(static_cast<int>(state.range(2)));
  const bool governed = state.range(1) == kGoverned;
  render::WindowSettings settings;
  settings.requireDisplay = false;
  settings.vsync = false;
  settings.multisamples = governed ? render::WindowSettings{}.multisamples : static_cast<int>(state.range(1));
  std::string error;
  const auto window = render::Window::Open(settings, error);
  const auto renderer = window ? render::GlRenderer::Create(*window, error, game::kInterfaceFont) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  Level level(static_cast<int>(state.range(0)));
  level.Rendering().SetRenderer(renderer.get());
  // Meshes uploaded, text rendered and every shader variant the level needs compiled by the driver.
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    level.Rendering().Draw();
    renderer->Finish();
  }
  if (governed) {
    renderer->AdaptSamples();
    // Until the choice has held for a few seconds' worth of decisions (or at most a few hundred frames).
    for (int frame = 0, steady = 0; frame < 400 && steady < 150; ++frame) {
      const int before = renderer->Samples();
      level.Rendering().Draw();
      renderer->Finish();
      steady = renderer->Samples() == before ? steady + 1 : 0;
    }
  }
  double samples = 0.0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    level.Rendering().Draw();
    renderer->Finish();
    samples += renderer->Samples();
  }
  // Every thread's time, the renderer's own included: steadier than the frame rate on a loaded machine.
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = static_cast<double>(renderer->CurrentList().meshes.size() + renderer->CurrentList().interface.size());
  state.counters["samples"] = samples / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GlFrame)->ArgNames({"level", "samples", "threads"})
    ->ArgsProduct({{kLevels[0], kLevels[1], kLevels[2]}, {4, 2, render::kEdgeSmoothing, 0, kGoverned}, {1, 2, 4, kEnvironmentThreads}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: walking the scene's renderers, the ropes and the interface into a draw list.
void BM_DrawList(benchmark::State& state) {
  render::NullRenderer renderer({540, 960}, game::kInterfaceFont);
  Level level(static_cast<int>(state.range(0)));
  level.Rendering().SetRenderer(&renderer);
  level.Rendering().Draw();
  for (auto _ : state) level.Rendering().Draw();
  state.counters["meshes"] = static_cast<double>(renderer.CurrentList().meshes.size());
  state.counters["interface"] = static_cast<double>(renderer.CurrentList().interface.size());
}
BENCHMARK(BM_DrawList)->ArgName("level")->Arg(kLevels[0])->Arg(kLevels[1])->Arg(kLevels[2])
    ->Unit(benchmark::kMicrosecond);

// A whole frame as the game runs it, logic and physics (at 60 frames a second, so a physics step in most
// frames) and the draw list for the null renderer; the counters split it as the runtime measured it.
void BM_WholeFrame(benchmark::State& state) {
  render::NullRenderer renderer({540, 960}, game::kInterfaceFont);
  Level level(static_cast<int>(state.range(0)));
  level.Rendering().SetRenderer(&renderer);
  level.World().SetDrawing(true);
  FramePhaseTimes total;
  for (auto _ : state) {
    level.World().Frame(1.0 / 60.0);
    const FramePhaseTimes& last = level.World().LastFrameTimes();
    total.logic += last.logic;
    total.physics += last.physics;
    total.drawing += last.drawing;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["logic_us"] = total.logic / frames * 1e6;
  state.counters["physics_us"] = total.physics / frames * 1e6;
  state.counters["drawing_us"] = total.drawing / frames * 1e6;
}
BENCHMARK(BM_WholeFrame)->ArgName("level")->Arg(kLevels[0])->Arg(kLevels[1])->Arg(kLevels[2])
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
