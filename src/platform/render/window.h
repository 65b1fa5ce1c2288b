#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tl::render {

struct WindowSettings {
  std::string title = "Towline";
  int width = 540;  ///< pixels; portrait by default
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  /// A player's window needs a real display. Without one SDL quietly falls back to an invisible offscreen
  /// window; with this set, Open refuses that instead. Screenshot runs and tests turn it off.
  bool requireDisplay = true;
  /// The most samples the renderer antialiases with (it may use fewer, or none when the driver refuses); 1
  /// draws one sample and smooths its edges with a filter, 0 leaves them as they are.
  int multisamples = 4;
  bool vsync = true;
  std::string screenshotFolder;  ///< where F12 writes; empty = F12 does nothing
};

/// What happened since the previous poll.
struct WindowEvents {
  bool quitRequested = false;  ///< the window was closed
  bool paused = false;         ///< focus lost or minimised
  bool resumed = false;        ///< focus and visibility back
  bool resized = false;
};

/// The game's window with its OpenGL context (3.3 core, else OpenGL ES 3.0). F11 toggles full screen;
/// F12 asks for a screenshot (taken by the renderer after the next frame).
class Window {
 public:
  /// Opens the window and makes its context current; null and `outError` (a sentence a player can read)
  /// when there is no display or no usable context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& outError);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Receives every event the window reads, as a pointer to an SDL_Event (the input backend takes them).
  using EventSink = std::function<void(const void* sdlEvent)>;
  void SetEventSink(EventSink sink);

  /// Reads every pending event: handles the window's own (close, focus, size, F11, F12), then passes each
  /// event to the event sink.
  WindowEvents PollEvents();

  /// The drawable size in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;
  bool IsFullscreen() const;
  /// Full screen at the desktop's size, or back to the size the window had before.
  void SetFullscreen(bool on);
  bool IsPaused() const;
  /// Whether a swap waits for the vertical blank. A change the driver refuses is harmless (Xvfb refuses).
  bool VSync() const;
  void SetVSync(bool on);

  /// Whether F12 was pressed since the last call; clears the request.
  bool TakeScreenshotRequest();
  const std::string& ScreenshotFolder() const;

  /// The SDL video driver in use ("x11", "wayland", "offscreen", …).
  const std::string& VideoDriver() const;
  bool IsGles() const;
  /// The settings' multisamples: the window's own framebuffer has one sample, the renderer draws the rest.
  int Multisamples() const;
  void SwapBuffers();

  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl::render
