// Entries logged on many threads at once reach the console on the main thread while it runs frames: every
// line once, each thread's lines in the order that thread logged them.
#include <atomic>
#include <charconv>
#include <string>
#include <thread>
#include <vector>

#include "console_fixture.h"

namespace tl::game {
namespace {

constexpr int kThreads = 8;
constexpr int kLinesEach = 10000;

TEST_F(ConsoleTest, LinesFromEightThreadsArriveOnceAndInEachThreadsOrder) {
  const OnScreenConsole& console = MakeConsole([](OnScreenConsole& c) {
    c._maxLogs = kThreads * kLinesEach;
    c._content = nullptr;  // laying out 80,000 lines for the content height each frame is not the point here
  });
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &running] {
      for (int line = 0; line < kLinesEach; ++line) log::Message(std::to_string(t) + " " + std::to_string(line));
      --running;
    });
  while (running.load() > 0) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (std::thread& thread : threads) thread.join();
  Step();

  ASSERT_EQ(console.Logs().size(), static_cast<size_t>(kThreads * kLinesEach));
  const std::string prefix = "<color=white>LOG: </color>";
  std::vector<int> next(kThreads, 0);
  for (auto entry = console.Logs().rbegin(); entry != console.Logs().rend(); ++entry) {  // oldest first
    ASSERT_EQ(entry->rfind(prefix, 0), 0u) << *entry;
    const char* text = entry->data() + prefix.size();
    const char* end = entry->data() + entry->size();
    int thread = -1;
    int line = -1;
    const auto afterThread = std::from_chars(text, end, thread);
    std::from_chars(afterThread.ptr + 1, end, line);
    ASSERT_TRUE(thread >= 0 && thread < kThreads) << *entry;
    ASSERT_EQ(line, next[static_cast<size_t>(thread)]) << "thread " << thread;
    ++next[static_cast<size_t>(thread)];
  }
}

}  // namespace
}  // namespace tl::game
