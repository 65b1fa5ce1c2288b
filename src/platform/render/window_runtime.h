#pragma once

// How the window's events and frames meet the runtime, for the windowed runner and screenshot runs.

#include <functional>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace tl {
class Runtime;
}

namespace tl::render {

/// Hands one poll's notices to the runtime: losing focus or being minimised pauses every component, coming
/// back resumes them, closing the window is the quit notice (the game saves). Returns whether to quit.
bool DeliverWindowEvents(const WindowEvents& events, Runtime& runtime);

/// The window takes the application's vertical-sync setting when it changed (the runner reads the target
/// frame rate itself every frame).
void FollowApplicationSettings(Window& window);

/// Attaches `renderer`, turns drawing on and runs `frames` frames (at least one) of `step` seconds, reading
/// the window's events between them; the last frame is written to `path` as a PNG. `keepGoing`, when given,
/// is asked after every frame: once it says no, the run stops there and nothing is written. False and
/// `outError` when the run was stopped or the file cannot be written.
bool RenderFramesToPng(Runtime& runtime, Window& window, GlRenderer& renderer, int frames, double step,
                       const std::string& path, std::string& outError,
                       const std::function<bool()>& keepGoing = {});

}  // namespace tl::render
