#pragma once
// Background tasks: work run on a worker thread, with a handle to wait on it and read its failure. A task
// that failed and whose failure nobody read is reported, once, when its last handle goes away, through the
// unobserved-failure notice (and the log).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace tl {

class Task {
 public:
  struct State;
  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool Valid() const { return state_ != nullptr; }
  bool Done() const;
  /// Blocks until the work has finished.
  void Wait() const;
  /// Waits, then returns the failure (or null); reading it counts as observing it.
  std::exception_ptr Failure() const;

 private:
  std::shared_ptr<State> state_;
};

/// The unobserved-failure notice: who reports it (the background-task runner, by name) and the failure's text.
using UnobservedFailureListener = std::function<void(const std::string& sender, const std::string& failure)>;
using FailureListenerId = uint64_t;

namespace tasks {
/// Runs `work` on a new worker thread (in the web page, which has no threads, at once on this one).
Task Run(std::function<void()> work);
/// The name the runner reports unobserved failures under.
inline constexpr const char* kSenderName = "Background tasks";
/// Called whenever an unobserved failure is noticed, on the thread that released the task's last handle,
/// one listener at a time. Once RemoveUnobservedFailureListener returns, no thread is inside the listener.
FailureListenerId AddUnobservedFailureListener(UnobservedFailureListener listener);
void RemoveUnobservedFailureListener(FailureListenerId id);
}  // namespace tasks

}  // namespace tl
