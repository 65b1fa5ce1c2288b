#pragma once

// Internal to platform/: the SDL side of the window, for the input backend and the renderer.

#include <SDL.h>

#include <string>

#include "platform/render/window.h"

namespace tl::render {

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
  bool vsync = false;
  /// The size the window had before it went full screen, given back when it leaves full screen.
  int windowedWidth = 0;
  int windowedHeight = 0;
  Window::EventSink sink;

  ~Impl();
};


}  // namespace tl::render
