#pragma once
// Routines: C++20 coroutines run by the frame loop on the main thread. A component member returning
// Routine can co_await one of the waits below; start it with Component::StartRoutine. It dies with its
// component.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitSeconds{0.5}; }
//   }
//   StartRoutine(Blink());
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"

namespace tl {

/// Wait this many seconds of game time; the routine resumes in the first later frame that reaches it.
struct WaitSeconds {
  double seconds;
};
/// Wait until the next frame.
struct WaitFrame {};
/// Wait until the end of this frame (after drawing, before deferred destruction).
struct WaitEndOfFrame {};
/// Wait until after the next physics step.
struct WaitFixedStep {};

/// What a waiting routine compares against; owned by the runtime.
struct RoutineClock {
  double time = 0.0;
  uint64_t frame = 0;
  uint64_t step = 0;
};

enum class WaitKind : uint8_t { None, Seconds, Frame, EndOfFrame, FixedStep };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;   // game time, for Seconds
    uint64_t waitFrame = 0;  // frame the wait began in
    uint64_t waitStep = 0;   // physics step count when the wait began
    const RoutineClock* clock = nullptr;  // set by the runtime when the routine starts

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    coro::suspend_always await_transform(WaitSeconds w) {
      resumeAt = clock->time + w.seconds;
      return Mark(WaitKind::Seconds);
    }
    coro::suspend_always await_transform(WaitFrame) { return Mark(WaitKind::Frame); }
    coro::suspend_always await_transform(WaitEndOfFrame) { return Mark(WaitKind::EndOfFrame); }
    coro::suspend_always await_transform(WaitFixedStep) { return Mark(WaitKind::FixedStep); }

   private:
    coro::suspend_always Mark(WaitKind kind) {
      wait = kind;
      waitFrame = clock->frame;
      waitStep = clock->step;
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over (to the runner).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

}  // namespace tl
