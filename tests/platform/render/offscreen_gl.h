#pragma once
// A window on SDL's offscreen driver (Mesa's software rasteriser, no display) with the real GL renderer
// drawing into it, for tests that read back what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace tl::render {

struct OffscreenGl {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

/// Opens the portrait window without vertical sync and a renderer on it; the failure says why.
inline ::testing::AssertionResult OpenOffscreenGl(OffscreenGl& gl, int multisamples = WindowSettings{}.multisamples) {
  WindowSettings settings;
  settings.requireDisplay = false;
  settings.vsync = false;
  settings.multisamples = multisamples;
  std::string error;
  gl.window = Window::Open(settings, error);
  if (!gl.window) return ::testing::AssertionFailure() << "no window: " << error;
  gl.renderer = GlRenderer::Create(*gl.window, error);
  if (!gl.renderer) return ::testing::AssertionFailure() << "no renderer: " << error;
  return ::testing::AssertionSuccess();
}

}  // namespace tl::render
