#pragma once

// Internal to platform/: the SDL side of the window, for the input backend and the renderer.

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/render/window.h"

namespace tl::render {

/// Receives every SDL event the window reads (after the window has handled its own).
using SdlEventSink = std::function<void(const SDL_Event&)>;

struct Window::Impl {
  WindowSettings settings;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string driver;
  bool gles = false;
  int multisamples = 0;
  bool focused = true;
  bool minimised = false;
  bool reportedPaused = false;
  bool screenshotRequested = false;
  SdlEventSink sink;

  ~Impl();
};

inline void SetEventSink(Window& window, SdlEventSink sink) { window.Internals().sink = std::move(sink); }
inline SDL_Window* NativeWindow(Window& window) { return window.Internals().window; }

}  // namespace tl::render
