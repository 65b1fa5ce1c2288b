/*
 * Forwards the SDK's free functions to one backend held in a shared state, which starts with a
 * backend that does nothing. Initialize takes that state through initializing to ready, and
 * SetBackend sends it back to the start.
 */
#include "platform/sdk/quorvex.h"

namespace tl::quorvex {

namespace {

class NoBackend final : public Backend {
 public:
  void Initialize(std::function<void()> ready) override { ready(); }
  void LevelStarted(int64_t) override {}
  void LevelCompleted(int64_t) override {}
  void LevelFailed(int64_t) override {}
};

struct State {
  std::unique_ptr<Backend> backend = std::make_unique<NoBackend>();
  Event<> ready;
  bool initializing = false;
  bool isReady = false;
  // Tells a late ready call from a backend that has since been replaced.
  uint64_t generation = 0;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
  State& s = TheState();
  s.backend = std::move(backend);
  s.ready = Event<>();
  s.initializing = false;
  s.isReady = false;
  ++s.generation;
}

Event<>& ReadyEvent() { return TheState().ready; }

bool IsReady() { return TheState().isReady; }

void Initialize() {
  State& s = TheState();
  if (s.isReady) {
    s.ready.Raise();
    return;
  }
  // A request made while the first is pending is dropped; the one ready notice serves both.
  if (s.initializing) return;
  s.initializing = true;
  s.backend->Initialize([generation = s.generation] {
    State& now = TheState();
    // If a backend started at generation 1 and SetBackend made it 2, its late call stops here. A
    // repeated call stops on isReady.
    if (now.generation != generation || now.isReady) return;
    now.isReady = true;
    now.ready.Raise();
  });
}

void LevelStarted(int64_t level) { TheState().backend->LevelStarted(level); }
void LevelCompleted(int64_t level) { TheState().backend->LevelCompleted(level); }
void LevelFailed(int64_t level) { TheState().backend->LevelFailed(level); }

}  // namespace tl::quorvex
