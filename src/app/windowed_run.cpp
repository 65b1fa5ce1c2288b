// The game in a window: SDL's events feed the input backend and the window notices, frames follow real
// time at the target frame rate, and the interface is drawn over the scene. --screenshot renders a fixed
// number of frames of fixed length (on SDL's offscreen driver too, with no display) and writes the last
// one to a PNG. With --autoplay the bot plays in the window at its own fixed frames, at real speed, or with
// --screenshot as fast as they draw, writing every --every'th frame to a numbered PNG.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/autoplay_session.h"
#include "app/game_session.h"
#include "app/run_modes.h"
#include "game/setup/game_drawing.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/data/data.h"
#include "platform/data/scene_loader.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_backend.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/window_runtime.h"
#include "platform/ui/text.h"

namespace tl::program {

namespace {

using Clock = std::chrono::steady_clock;

/// A longer stall (the window dragged, a breakpoint) is not replayed as one jump of game time.
constexpr double kLongestFrame = 0.1;
/// While the window is in the background the game stands still and is redrawn this often.
constexpr double kPausedFramePeriod = 0.1;
/// Screenshot runs step game time like headless runs.
constexpr double kScreenshotStep = 1.0 / 60.0;
/// Frames of a screenshot run without --frames: the loading scene, the main scene and the first level.
constexpr int kScreenshotFrames = 120;
/// The bot's frames between two pictures without --every.
constexpr int kBotPictureEvery = 60;
/// Seconds a watched bot lets each win screen show.
constexpr double kBotShowsWin = 2.0;

/// The player's rumble device, where there is one, for as long as the window plays.
class HapticsDevice {
 public:
  HapticsDevice() { haptics::SetBackend(haptics::OpenSdlBackend()); }
  ~HapticsDevice() { haptics::SetBackend(nullptr); }
  HapticsDevice(const HapticsDevice&) = delete;
  HapticsDevice& operator=(const HapticsDevice&) = delete;
};

bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(variable); value && *value) return true;
  return false;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

/// The time one frame may take at the target frame rate (0: no limit).
double FramePeriod() {
  const int target = app::TargetFrameRate();
  return target > 0 ? 1.0 / target : 0.0;
}

void ReportScreenshot(render::GlRenderer& renderer) {
  if (std::optional<render::ScreenshotNotice> notice = renderer.TakeScreenshotNotice()) {
    if (notice->error.empty())
      log::Message("Screenshot saved to " + notice->path);
    else
      log::Warning("Screenshot not saved: " + notice->error);
  }
}

/// Real-time frames until the window is closed (or `frames` have run). False once the game data failed.
bool Play(GameSession& session, render::Window& window, render::GlRenderer& renderer, std::optional<int> frames) {
  Runtime& runtime = session.World();
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  for (int frame = 0; !frames || frame < *frames; ++frame) {
    const render::WindowEvents events = window.PollEvents();
    if (events.quitRequested) return true;  // the session's quit sends the quit notice
    render::DeliverWindowEvents(events, runtime);
    render::FollowApplicationSettings(window);

    const Clock::time_point now = Clock::now();
    const bool paused = window.IsPaused();
    const double step = paused ? 0.0 : std::min(Seconds(now - last), kLongestFrame);
    last = now;
    if (!session.Frame(step)) return false;
    ReportScreenshot(renderer);

    const double period = paused ? kPausedFramePeriod : FramePeriod();
    deadline = std::max(deadline + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)),
                        Clock::now());
    std::this_thread::sleep_until(deadline);
  }
  return true;
}

bool Screenshot(GameSession& session, render::Window& window, render::GlRenderer& renderer, const Options& options) {
  Runtime& runtime = session.World();
  // Every screenshot run of the same build shows the same moment.
  runtime.System<data::SceneLoader>().SetLockstep(true);
  std::string error;
  // Bad game data stops the run at the frame it shows up in: no picture of a half-built level.
  if (!render::RenderFramesToPng(runtime, window, renderer, options.frames.value_or(kScreenshotFrames),
                                 kScreenshotStep, options.screenshot, error,
                                 [] { return data::ErrorCount() == 0; })) {
    std::fprintf(stderr, "towline: %s\n", error.c_str());
    return false;
  }
  std::printf("towline: wrote %s\n", options.screenshot.c_str());
  return true;
}

/// "shots/bot.png" and frame 120: "shots/bot_000120.png".
std::string NumberedPath(const std::string& path, int64_t frame) {
  const std::filesystem::path named(path);
  std::string number = std::to_string(frame);
  number.insert(0, number.size() < 6 ? 6 - number.size() : 0, '0');
  return (named.parent_path() / (named.stem().string() + "_" + number + named.extension().string())).string();
}

/// The bot plays in the window: at real speed, or, with --screenshot, as fast as the frames draw, writing
/// every --every'th one. Whether it won every level and wrote every picture; closing the window stops it.
bool WatchTheBot(GameSession& session, render::Window& window, render::GlRenderer& renderer, const Options& options) {
  Runtime& runtime = session.World();
  runtime.System<data::SceneLoader>().SetLockstep(true);  // the same play as headless
  const bool pictures = !options.screenshot.empty();
  const int64_t every = options.every > 0 ? options.every : kBotPictureEvery;
  const double period = 1.0 / 60.0;  // the bot's frame
  Clock::time_point deadline = Clock::now();
  int64_t frame = 0;
  bool capturing = false;
  bool written = true;
  const auto afterFrame = [&]() -> bool {
    const render::WindowEvents events = window.PollEvents();
    if (events.quitRequested) return false;
    render::DeliverWindowEvents(events, runtime);
    ++frame;
    if (!pictures) {
      ReportScreenshot(renderer);
      deadline = std::max(deadline + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)),
                          Clock::now());
      std::this_thread::sleep_until(deadline);
      return true;
    }
    if (capturing) {
      capturing = false;
      render::Image image;
      std::string error;
      const std::string path = NumberedPath(options.screenshot, frame);
      if (!renderer.TakeCapture(image) || !render::WritePng(path, image, error)) {
        std::fprintf(stderr, "towline: %s: %s\n", path.c_str(), error.empty() ? "no frame was drawn" : error.c_str());
        written = false;
        return false;
      }
    }
    if ((frame + 1) % every == 0) {
      renderer.CaptureNextFrame();
      capturing = true;
    }
    return true;
  };
  const bool allWon = PlayTheBot(session, options, afterFrame, kBotShowsWin);
  return allWon && written;
}

}  // namespace

int RunWindowed(const Options& given) {
  TemporaryFolder temporary;
  Options options = given;
  if (options.autoplay && !WithBotDataFolder(options, temporary)) return 1;
  const bool screenshot = !options.screenshot.empty();
  if (!screenshot && !HasDisplay()) {
    std::fprintf(stderr, "towline: there is no display to open a window on; run with --headless\n");
    return 1;
  }
  if (!options.dataDir.empty()) app::SetPersistentDataPath(options.dataDir);

  render::WindowSettings settings;
  settings.width = options.window.first;
  settings.height = options.window.second;
  settings.requireDisplay = !screenshot;
  settings.vsync = !screenshot;
  settings.screenshotFolder = app::PersistentDataPath();
  if (options.samples) settings.multisamples = *options.samples;
  std::string error;
  const std::unique_ptr<render::Window> window = render::Window::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "towline: %s\n", error.c_str());
    return 1;
  }
  const std::unique_ptr<render::GlRenderer> renderer = render::GlRenderer::Create(*window, error, game::kInterfaceFont);
  if (!renderer) {
    std::fprintf(stderr, "towline: %s\n", error.c_str());
    return 1;
  }
  // A player's frames trade antialiasing for frame rate; screenshots keep every sample, to be comparable,
  // and so does any run told how to antialias.
  if (!screenshot && !options.samples) renderer->AdaptSamples();
  ui::SetFontPath(game::kInterfaceFont);

  GameSession session;
  if (!session.Boot(options)) return 1;
  Runtime& runtime = session.World();
  SdlInputBackend input(Input::Of(runtime));
  window->SetEventSink([&input](const void* sdlEvent) { input.HandleSdlEvent(sdlEvent); });
  bool ok = false;
  bool botWon = false;
  {
    const game::GameDrawing drawing(runtime);
    render::RenderSystem::Of(runtime).SetRenderer(renderer.get());
    runtime.SetDrawing(true);
    if (options.autoplay) {
      botWon = WatchTheBot(session, *window, *renderer, options);
    } else if (screenshot) {
      ok = Screenshot(session, *window, *renderer, options);
    } else {
      const HapticsDevice haptics;
      ok = Play(session, *window, *renderer, options.frames);
    }
    window->SetEventSink(nullptr);
  }
  session.Quit();
  if (options.autoplay) return BotExitStatus(botWon);
  return ok ? 0 : 1;
}

}  // namespace tl::program
