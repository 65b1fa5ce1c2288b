// The towline program as a web page. The browser drives the frames; the game's data and font are packaged
// with the page (scripts/web); the save folder lives in the browser's persistent storage, read back before
// the game boots; scenes load in the budgeted main-thread mode, since the page has no threads. Touches, the
// mouse and keys come through SDL's web backend, drawing through WebGL 2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "game/setup/game_drawing.h"
#include "platform/core/browser.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_backend.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/window_runtime.h"
#include "platform/ui/text.h"

namespace tl::program {
namespace {

using Clock = std::chrono::steady_clock;

/// Mounted on the browser's storage: the save file, the log and the analytics file.
constexpr const char* kSaveFolder = "/save";
/// A longer stall (the tab in the background, a slow device) is not replayed as one jump of game time.
constexpr double kLongestFrame = 0.1;

class PageGame;
PageGame& TheGame();

/// The game on the page, from the first frame after the save folder was read back.
class PageGame {
 public:
  /// One browser frame: boots once the save folder is there, then plays.
  void Frame() {
    if (stopped_ || !browser::Ready()) return;
    if (!session_ && !Boot()) {
      Stop("the game could not start");
      return;
    }
    const render::WindowEvents events = window_->PollEvents();
    render::DeliverWindowEvents(events, session_->World());
    const Clock::time_point now = Clock::now();
    const double step = window_->IsPaused() ? 0.0 : std::min(Seconds(now - last_), kLongestFrame);
    last_ = now;
    if (!session_->Frame(step)) Stop("the game data gave an error");
  }

 private:
  static double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

  bool Boot() {
    Options options;
    options.dataDir = kSaveFolder;
    render::WindowSettings settings;
    std::string error;
    window_ = render::Window::Open(settings, error);
    if (window_) renderer_ = render::GlRenderer::Create(*window_, error, game::kInterfaceFont);
    if (!renderer_) {
      log::Error(error);
      return false;
    }
    renderer_->AdaptSamples();
    ui::SetFontPath(game::kInterfaceFont);
    session_ = std::make_unique<GameSession>();
    if (!session_->Boot(options)) return false;
    Runtime& runtime = session_->World();
    // No worker thread to read a scene on: the loader reads at once and builds a set number of steps a frame.
    runtime.System<data::SceneLoader>().SetLockstep(true);
    input_ = std::make_unique<SdlInputBackend>(Input::Of(runtime));
    window_->SetEventSink([this](const void* sdlEvent) { input_->HandleSdlEvent(sdlEvent); });
    drawing_ = std::make_unique<game::GameDrawing>(runtime);
    render::RenderSystem::Of(runtime).SetRenderer(renderer_.get());
    runtime.SetDrawing(true);
    last_ = Clock::now();
    // A page out of sight gets no frames, and the browser may end it there: one frame at once pauses the
    // game (SDL has the window hidden by then), which saves it.
    browser::OnHidden([] { TheGame().Frame(); });
    return true;
  }

  void Stop(const std::string& why) {
    stopped_ = true;
    log::Error("towline: " + why + "; the page has stopped");
  }

  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<SdlInputBackend> input_;
  std::unique_ptr<game::GameDrawing> drawing_;
  Clock::time_point last_;
  bool stopped_ = false;
};

/// The page's one game. The page outlives main(): the game stays for as long as the browser runs its frames.
PageGame& TheGame() {
  static PageGame game;
  return game;
}

}  // namespace
}  // namespace tl::program

int main() {
  tl::browser::MountPersistentFolder(tl::program::kSaveFolder);
  tl::browser::RunFrames([] { tl::program::TheGame().Frame(); });
  return 0;
}
