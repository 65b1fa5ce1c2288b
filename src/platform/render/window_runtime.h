#pragma once

// How the window's events and frames meet the runtime, for the windowed runner and screenshot runs.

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

/// Attaches `renderer`, turns drawing on and runs `frames` frames (at least one) of `step` seconds, reading
/// the window's events between them; the last frame is written to `path` as a PNG. False and `outError`
/// when the file cannot be written.
bool RenderFramesToPng(Runtime& runtime, Window& window, GlRenderer& renderer, int frames, double step,
                       const std::string& path, std::string& outError);

}  // namespace tl::render
