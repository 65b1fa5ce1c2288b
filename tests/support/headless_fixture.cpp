/*
 * Drives one Runtime frame by frame and copies each log entry it hears into logged_. The listener
 * is added before the runtime is created and removed after it is destroyed, so entries from both
 * ends of its life are kept.
 */
#include "support/headless_fixture.h"

#include <cstdlib>

namespace tl::testing {

HeadlessTest::HeadlessTest() {
  // Keep test output readable; TOWLINE_TEST_LOG=1 shows the log.
  const char* show = std::getenv("TOWLINE_TEST_LOG");
  log::SetStderr(show && *show == '1');
  listener_ = log::AddListener([this](const LogEntry& entry) { logged_.push_back(entry); });
  runtime_ = std::make_unique<Runtime>();
}

HeadlessTest::~HeadlessTest() {
  runtime_.reset();
  log::RemoveListener(listener_);
}

void HeadlessTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(frameStep);
}

void HeadlessTest::Advance(double seconds) {
  // The small slack absorbs rounding in summed frame times, which could otherwise cost an extra
  // frame.
  const double end = runtime_->Time() + seconds - 1e-9;
  while (runtime_->Time() < end) runtime_->Frame(frameStep);
}

int HeadlessTest::CountLogged(LogKind kind, const std::string& text) const {
  int count = 0;
  for (const LogEntry& e : logged_)
    if (e.kind == kind && e.text.find(text) != std::string::npos) ++count;
  return count;
}

}  // namespace tl::testing
