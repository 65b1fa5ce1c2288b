#pragma once
// The headless runtime fixture: a fresh runtime per test, frames stepped with an exact time step, and the
// log captured so tests can read what was logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  /// Frame step used by Step and Advance (1/60 s unless a test changes it).
  double frameStep = 1.0 / 60.0;

  Runtime& World() { return *runtime_; }
  /// Runs `frames` frames of `frameStep` each.
  void Step(int frames = 1);
  /// Runs frames until at least `seconds` of game time have passed.
  void Advance(double seconds);
  /// Destroys the runtime (running every destroy hook), as at shutdown.
  void Shutdown() { runtime_.reset(); }

  const std::vector<LogEntry>& Logged() const { return logged_; }
  /// How many entries of `kind` contain `text`.
  int CountLogged(LogKind kind, const std::string& text) const;
  void ClearLog() { logged_.clear(); }

 private:
  std::vector<LogEntry> logged_;
  LogListenerId listener_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace tl::testing
