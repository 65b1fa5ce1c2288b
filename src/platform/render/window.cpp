#include "platform/render/window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <utility>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/sdl_window.h"

namespace tl::render {
namespace {


// The GL driver keeps allocations from loading and context creation past its unloading; they are not ours,
// so the leak checker of sanitizer builds is told to look away while the context is made.
class DriverAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#endif
};

bool IsDisplayDriver(const std::string& driver) { return driver != "offscreen" && driver != "dummy"; }

#if defined(__EMSCRIPTEN__)
// The web page's WebGL 2 is OpenGL ES 3.0.
constexpr bool kContextKinds[] = {true};
// The canvas takes the device's own pixels (a phone has two or three to each pixel of the page); the input
// backend scales the pointer's page coordinates to them.
constexpr Uint32 kPlatformWindowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
// OpenGL 3.3 core first, OpenGL ES 3.0 where the desktop offers only that.
constexpr bool kContextKinds[] = {false, true};
// No high-DPI drawable: pointer events and drawing then share one pixel grid.
constexpr Uint32 kPlatformWindowFlags = 0;
#endif

// The window's framebuffer has a single sample: the renderer antialiases in a framebuffer of its own.
void SetContextAttributes(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

Window::Impl::~Impl() {
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& outError) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    outError = std::string("Cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  const char* driver = SDL_GetCurrentVideoDriver();
  impl->driver = driver != nullptr ? driver : "";
  if (settings.requireDisplay && !IsDisplayDriver(impl->driver)) {
    outError = "No display to open a window on (the video driver is \"" + impl->driver +
               "\"). Run it on a desktop, or use --headless.";
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | kPlatformWindowFlags;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string lastError;
  [[maybe_unused]] const DriverAllocations driverAllocations;
  for (const bool gles : kContextKinds) {
    SetContextAttributes(gles);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (impl->window != nullptr) impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context != nullptr) {
      impl->gles = gles;
      break;
    }
    lastError = SDL_GetError();
    if (impl->window != nullptr) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
  }
  if (impl->context == nullptr) {
    outError = "Cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError;
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  impl->multisamples = std::max(settings.multisamples, 0);
  impl->vsync = settings.vsync;
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::SetEventSink(EventSink sink) { impl_->sink = std::move(sink); }

WindowEvents Window::PollEvents() {
  WindowEvents events;
  Impl& w = *impl_;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT: events.quitRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: events.quitRequested = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: w.focused = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: w.focused = true; break;
          // A web page's tab in the background is hidden rather than minimised.
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: w.minimised = true; break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: w.minimised = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: events.resized = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
        if (event.key.keysym.sym == SDLK_F12 && !w.settings.screenshotFolder.empty()) w.screenshotRequested = true;
        break;
      default: break;
    }
    if (w.sink) w.sink(&event);
  }
  const bool paused = IsPaused();
  if (paused != w.reportedPaused) {
    (paused ? events.paused : events.resumed) = true;
    w.reportedPaused = paused;
  }
  return events;
}

int Window::DrawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(impl_->window, &width, nullptr);
  return width;
}

int Window::DrawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &height);
  return height;
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
void Window::SetFullscreen(bool on) {
  Impl& w = *impl_;
  if (on == IsFullscreen()) return;
  if (on) {
    SDL_GetWindowSize(w.window, &w.windowedWidth, &w.windowedHeight);
    SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Without a window manager SDL keeps the full-screen size after leaving full screen while the real window
  // is back at its old size: the picture would be drawn cropped. Asking for the old size again puts SDL's
  // idea of the window, and so the drawable size, back in step with it.
  SDL_SetWindowFullscreen(w.window, 0);
  if (w.windowedWidth > 0 && w.windowedHeight > 0) SDL_SetWindowSize(w.window, w.windowedWidth, w.windowedHeight);
}
bool Window::IsPaused() const { return !impl_->focused || impl_->minimised; }
bool Window::VSync() const { return impl_->vsync; }

void Window::SetVSync(bool on) {
  if (on == impl_->vsync) return;
  impl_->vsync = on;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::TakeScreenshotRequest() { return std::exchange(impl_->screenshotRequested, false); }
const std::string& Window::ScreenshotFolder() const { return impl_->settings.screenshotFolder; }
const std::string& Window::VideoDriver() const { return impl_->driver; }
bool Window::IsGles() const { return impl_->gles; }
int Window::Multisamples() const { return impl_->multisamples; }
void Window::SwapBuffers() {
  // The offscreen driver's window is a pbuffer, whose swap does nothing: it neither waits for the frame nor
  // flushes it, and the driver keeps every queued frame's commands and each buffer they drew from (about a
  // megabyte a frame). Wait for the frame as a shown swap would.
  if (!IsDisplayDriver(impl_->driver)) glFinish();
  SDL_GL_SwapWindow(impl_->window);
}

}  // namespace tl::render
