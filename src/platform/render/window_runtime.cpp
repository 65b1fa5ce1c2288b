/*
 * Passes window events to the runtime and drives a set number of frames towards one PNG. Each pass
 * polls the window, delivers its events and then runs a frame, so a pause or resume reaches the
 * runtime before that frame. A close request is delivered but does not end the run; `keepGoing`
 * does that.
 */
#include "platform/render/window_runtime.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/render/render_system.h"

namespace tl::render {

bool DeliverWindowEvents(const WindowEvents& events, Runtime& runtime) {
  if (events.paused) runtime.NotifyApplicationPause(true);
  if (events.resumed) runtime.NotifyApplicationPause(false);
  if (events.quitRequested) runtime.NotifyApplicationQuit();
  return events.quitRequested;
}

void FollowApplicationSettings(Window& window) { window.SetVSync(app::VSyncCount() > 0); }

bool RenderFramesToPng(Runtime& runtime, Window& window, GlRenderer& renderer, int frames, double step,
                       const std::string& path, std::string& outError, const std::function<bool()>& keepGoing) {
  RenderSystem::Of(runtime).SetRenderer(&renderer);
  runtime.SetDrawing(true);
  const int count = std::max(frames, 1);
  for (int frame = 0; frame < count; ++frame) {
    DeliverWindowEvents(window.PollEvents(), runtime);
    // Must come before Frame, as it asks for the next one. With 3 frames it fires at index 2; 0
    // counts as 1 and fires at index 0.
    if (frame == count - 1) renderer.CaptureNextFrame();
    runtime.Frame(step);
    if (keepGoing && !keepGoing()) {
      outError = "stopped after frame " + std::to_string(frame + 1) + "; \"" + path + "\" was not written";
      return false;
    }
  }
  Image image;
  if (!renderer.TakeCapture(image)) {
    outError = "no frame was drawn for \"" + path + "\"";
    return false;
  }
  return WritePng(path, image, outError);
}

}  // namespace tl::render
