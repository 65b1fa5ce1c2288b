// The window's own event handling, fed with synthetic SDL events on the offscreen driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/application.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window_runtime.h"
#include "platform/render/gl/sdl_window.h"

namespace tl::render {
namespace {

// The event waits in SDL's queue, which keeps its own copy, so nothing happens until the test
// calls PollEvents. Every field but the type and the kind stays zero.
void PushWindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  SDL_PushEvent(&event);
}

// Only the key symbol is filled in: the repeat count stays zero, so this is a fresh press, and no
// key-up follows it.
void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders, which
    // matters because TearDown deletes the whole folder.
    folder = std::filesystem::temp_directory_path() / ("towline-window-test-" + std::to_string(::getpid()));
    WindowSettings settings;
    settings.requireDisplay = false;
    settings.vsync = false;
    settings.screenshotFolder = folder.string();
    std::string error;
    window = Window::Open(settings, error);
    // A fatal failure here makes gtest skip the test body, so the tests use the window without
    // checking it again. TearDown still runs, and remove_all accepts a folder that was never made.
    ASSERT_NE(window, nullptr) << error;
    window->SetEventSink([this](const void*) { ++passedOn; });
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  std::unique_ptr<Window> window;
  int passedOn = 0;
};

// Two causes of a pause overlap here. The flags in WindowEvents report a change during that one
// poll, while IsPaused holds the state between polls. Focus lost pauses, minimising adds a second
// cause without a second report, focus gained removes only the first, and restoring removes the
// last, so only then is resumed set.
TEST_F(WindowTest, FocusAndMinimisingPauseAndResumeOnceEach) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvents events = window->PollEvents();
  EXPECT_TRUE(events.paused);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  events = window->PollEvents();
  EXPECT_FALSE(events.paused) << "already paused";
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  events = window->PollEvents();
  EXPECT_FALSE(events.resumed) << "still minimised";
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  events = window->PollEvents();
  EXPECT_TRUE(events.resumed);
  EXPECT_FALSE(window->IsPaused());
  EXPECT_GE(passedOn, 4) << "every event (SDL adds its own) also reaches the sink";
}

TEST_F(WindowTest, HidingPausesAndShowingResumes) {
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_TRUE(window->PollEvents().paused);
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_TRUE(window->PollEvents().resumed);
  EXPECT_FALSE(window->IsPaused());
}

// Each event gets its own poll, so the quit request from the first cannot stand in for the second.
TEST_F(WindowTest, ClosingAsksToQuit) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(window->PollEvents().quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window->PollEvents().quitRequested);
}

TEST_F(WindowTest, F11GoesFullScreenAndBackToTheWindowsOwnSize) {
  PushKey(SDLK_F11);
  window->PollEvents();
  EXPECT_TRUE(window->IsFullscreen());
  PushKey(SDLK_F11);
  window->PollEvents();
  EXPECT_FALSE(window->IsFullscreen());
  // SetUp asks for no size, so 540 by 960 is what default settings open with.
  EXPECT_EQ(window->DrawableWidth(), 540);
  EXPECT_EQ(window->DrawableHeight(), 960);
}

TEST_F(WindowTest, VerticalSyncFollowsTheApplicationSetting) {
  // SetUp opened the window with vsync off, so starting with 1 shows that the setting really
  // reaches it.
  app::SetVSyncCount(1);
  FollowApplicationSettings(*window);
  EXPECT_TRUE(window->VSync());
  app::SetVSyncCount(0);
  FollowApplicationSettings(*window);
  EXPECT_FALSE(window->VSync());
  // The setting belongs to the application and outlives the fixture, so later tests in this
  // process find it at 1.
  app::SetVSyncCount(1);
}

TEST_F(WindowTest, F12WritesTheNextFrameIntoTheScreenshotFolder) {
  // ASSERT_NE returns without a value and would not compile in a lambda that returns the renderer,
  // so the fatal check follows outside. As a local, the renderer is destroyed before the fixture's
  // window.
  const std::unique_ptr<GlRenderer> renderer = [&] {
    std::string error;
    auto made = GlRenderer::Create(*window, error);
    EXPECT_NE(made, nullptr) << error;
    return made;
  }();
  ASSERT_NE(renderer, nullptr);
  PushKey(SDLK_F12);
  // Polling takes in the key press, the next complete frame writes the file, and the notice can be
  // fetched after EndFrame.
  window->PollEvents();
  renderer->BeginFrame({});
  renderer->DrawRect({.rect = {100, 100, 200, 200}, .color = Color::Hex(0xFF0000)});
  renderer->EndFrame();
  const std::optional<ScreenshotNotice> notice = renderer->TakeScreenshotNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_TRUE(notice->error.empty()) << notice->error;
  EXPECT_EQ(std::filesystem::path(notice->path).parent_path(), folder);
  EXPECT_TRUE(std::filesystem::exists(notice->path));
  // No key was pressed before this frame, and the earlier notice has already been taken, so
  // nothing may be left to report.
  renderer->BeginFrame({});
  renderer->EndFrame();
  EXPECT_FALSE(renderer->TakeScreenshotNotice().has_value()) << "one screenshot per press";

  PushKey(SDLK_F12);
  window->PollEvents();
  renderer->BeginFrame({});
  renderer->EndFrame();
  const std::optional<ScreenshotNotice> second = renderer->TakeScreenshotNotice();
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->path, notice->path) << "a second one in the same second keeps the first";
  EXPECT_TRUE(std::filesystem::exists(notice->path));
}

}  // namespace
}  // namespace tl::render
