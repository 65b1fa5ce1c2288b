#pragma once
// An SDK backend for tests: keeps every call; ready at once, or when the test says so.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/quorvex.h"

namespace tl::quorvex {

class RecordingBackend final : public Backend {
 public:
  struct Call {
    std::string event;  // "levelStarted", "levelCompleted" or "levelFailed"
    int64_t level = 0;
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit RecordingBackend(bool readyAtOnce = true) : readyAtOnce_(readyAtOnce) {}

  void Initialize(std::function<void()> ready) override {
    ++initializeCalls;
    ready_ = std::move(ready);
    if (readyAtOnce_) BecomeReady();
  }
  /// Delivers the ready call of a backend made with readyAtOnce false.
  void BecomeReady() {
    if (ready_) std::exchange(ready_, nullptr)();
  }
  void LevelStarted(int64_t level) override { calls.push_back({"levelStarted", level}); }
  void LevelCompleted(int64_t level) override { calls.push_back({"levelCompleted", level}); }
  void LevelFailed(int64_t level) override { calls.push_back({"levelFailed", level}); }

  std::vector<Call> calls;
  int initializeCalls = 0;

 private:
  bool readyAtOnce_;
  std::function<void()> ready_;
};

}  // namespace tl::quorvex
