#pragma once
// Background tasks: work run on a worker thread, with a handle to wait on it and read its failure. A task
// that failed and whose failure nobody read is reported, once, when its last handle goes away, through the
// unobserved-failure notice (and the log).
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

namespace tasks {
/// Runs `work` on a new worker thread.
Task Run(std::function<void()> work);
/// Called with the failure's text whenever an unobserved failure is noticed (on the releasing thread).
void SetUnobservedFailureHandler(std::function<void(const std::string&)> handler);
}  // namespace tasks

}  // namespace tl
