#pragma once
// The publisher's analytics SDK: a ready notice, an initialisation without parameters, and the level
// started / completed / failed notifications with the 1-based level number. The work is done by a swappable
// backend: the file backend in the program, a recording one in tests, none (ready at once) by default.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/event.h"

namespace tl::quorvex {

class Backend {
 public:
  virtual ~Backend() = default;
  /// Starts the SDK and calls `ready` once it takes notifications: at once, or later on the main thread.
  virtual void Initialize(std::function<void()> ready) = 0;
  virtual void LevelStarted(int64_t level) = 0;
  virtual void LevelCompleted(int64_t level) = 0;
  virtual void LevelFailed(int64_t level) = 0;
};

/// Puts `backend` in charge; the SDK starts over, not initialised and without ready listeners.
void SetBackend(std::unique_ptr<Backend> backend);
template <class B, class... Args>
B& UseBackend(Args&&... args) {
  auto backend = std::make_unique<B>(std::forward<Args>(args)...);
  B& ref = *backend;
  SetBackend(std::move(backend));
  return ref;
}

/// Raised when the SDK has become ready (inside Initialize when the backend is ready at once).
Event<>& ReadyEvent();
/// Asks the SDK to start. Asking again once it is ready raises the ready notice again.
void Initialize();
bool IsReady();

void LevelStarted(int64_t level);
void LevelCompleted(int64_t level);
void LevelFailed(int64_t level);

}  // namespace tl::quorvex
