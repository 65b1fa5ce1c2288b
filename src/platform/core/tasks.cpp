/*
 * Runs work on a detached thread, or inline on a web page without threads, and shares the outcome
 * with Task handles through one State. The work's wrapper stores the failure and the done flag
 * under the state's mutex, then wakes the waiters. It holds a reference to the state as well, so
 * the state outlives both the work and the handles; whoever lets go last runs the destructor,
 * which reports a failure nobody read.
 */
#include "platform/core/tasks.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace tl {

namespace {

struct FailureListeners {
  std::mutex mutex;
  std::vector<std::pair<FailureListenerId, UnobservedFailureListener>> listeners;
  FailureListenerId nextId = 1;
};

FailureListeners& TheListeners() {
  static FailureListeners listeners;
  return listeners;
}

// Rethrowing is how the text behind an exception_ptr is reached; whatever does not derive from
// std::exception has no what().
std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

struct Task::State {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool observed = false;
  std::exception_ptr failure;

  ~State() {
    // No lock is needed here, since the last reference is gone and no other thread can reach the
    // state.
    if (!failure || observed) return;
    const std::string text = Describe(failure);
    log::Exception("A background task failed and nobody looked: " + text);
    FailureListeners& all = TheListeners();
    // Held while the listeners run, so removal waits for a call in progress. A listener must
    // therefore not add or remove listeners itself: that would lock this mutex twice on one
    // thread.
    std::lock_guard lock(all.mutex);
    for (const auto& [id, listener] : all.listeners) listener(tasks::kSenderName, text);
  }
};

bool Task::Done() const {
  // An empty handle counts as finished.
  if (!state_) return true;
  std::lock_guard lock(state_->mutex);
  return state_->done;
}

void Task::Wait() const {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  // The predicate covers work that finished before the wait began, as well as spurious wakeups.
  state_->finished.wait(lock, [this] { return state_->done; });
}

std::exception_ptr Task::Failure() const {
  if (!state_) return nullptr;
  // Wait takes and releases the mutex itself, so it must come before the lock below.
  Wait();
  std::lock_guard lock(state_->mutex);
  state_->observed = true;
  return state_->failure;
}

namespace tasks {

Task Run(std::function<void()> work) {
  auto state = std::make_shared<Task::State>();
  auto body = [state, work = std::move(work)]() mutable {
    std::exception_ptr failure;
    try {
      work();
    } catch (...) {
      // An exception escaping a thread's function would terminate the program, so it is kept for
      // Failure() instead.
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(state->mutex);
      state->failure = failure;
      state->done = true;
    }
    state->finished.notify_all();
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The web page has no threads: the work runs at once, and the task is done when Run returns.
  body();
#else
  std::thread(std::move(body)).detach();
#endif
  return Task(std::move(state));
}

FailureListenerId AddUnobservedFailureListener(UnobservedFailureListener listener) {
  FailureListeners& all = TheListeners();
  std::lock_guard lock(all.mutex);
  // Ids count up from 1 and are not reused, so a stale id removes nothing.
  const FailureListenerId id = all.nextId++;
  all.listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveUnobservedFailureListener(FailureListenerId id) {
  FailureListeners& all = TheListeners();
  std::lock_guard lock(all.mutex);
  std::erase_if(all.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tasks
}  // namespace tl
