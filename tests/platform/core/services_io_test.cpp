// The log, files and background tasks.
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/tasks.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

class ServicesIoTest : public testing::HeadlessTest {
 protected:
  ServicesIoTest() {
    folder = std::filesystem::temp_directory_path() / ("towline-io-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~ServicesIoTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(ServicesIoTest, AtomicReplaceLeavesTheOldFileWhenItCannotWrite) {
  const std::string path = (folder / "save.bin").string();
  ASSERT_TRUE(files::AtomicReplace(path, {1, 2, 3}));
  ASSERT_TRUE(files::AtomicReplace(path, {4, 5}));
  EXPECT_EQ(files::ReadAll(path), (std::vector<uint8_t>{4, 5}));
  EXPECT_FALSE(files::Exists(path + ".tmp"));

  std::string error;
  EXPECT_FALSE(files::AtomicReplace((folder / "missing" / "save.bin").string(), {9}, &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  EXPECT_EQ(files::ReadAll(path), (std::vector<uint8_t>{4, 5}));
  EXPECT_TRUE(files::Delete(path));
  EXPECT_FALSE(files::Delete(path));
  EXPECT_FALSE(files::ReadAll(path).has_value());
}

TEST_F(ServicesIoTest, EntriesFromOtherThreadsReachMainListenersAtTheNextFrame) {
  std::atomic<int> threaded{0};
  const LogListenerId id = log::AddThreadedListener([&](const LogEntry&) { ++threaded; });
  std::thread([] { log::Warning("from a worker"); }).join();
  EXPECT_EQ(threaded.load(), 1) << "the threaded listener hears it on the logging thread";
  EXPECT_EQ(CountLogged(LogKind::Warning, "from a worker"), 0);
  Step();
  EXPECT_EQ(CountLogged(LogKind::Warning, "from a worker"), 1);
  log::RemoveListener(id);
}

TEST_F(ServicesIoTest, AnEntryFromTheMainThreadFollowsTheOnesStillWaitingFromOtherThreads) {
  std::thread([] { log::Message("first, from a worker"); }).join();
  log::Message("second, from the main thread");
  ASSERT_GE(Logged().size(), 2u);
  EXPECT_EQ(Logged()[Logged().size() - 2].text, "first, from a worker");
  EXPECT_EQ(Logged().back().text, "second, from the main thread");
}

TEST_F(ServicesIoTest, AListenerThatLogsReachesTheFileButNotTheListenersAgain) {
  const std::string path = (folder / "towline.log").string();
  log::SetFile(path);
  int mainCalls = 0;
  int threadedCalls = 0;
  const LogListenerId main = log::AddListener([&](const LogEntry& e) {
    ++mainCalls;
    log::Message("main heard: " + e.text);
  });
  const LogListenerId threaded = log::AddThreadedListener([&](const LogEntry& e) {
    ++threadedCalls;
    log::Message("threaded heard: " + e.text);
  });
  log::Warning("once");
  log::RemoveListener(main);
  log::RemoveListener(threaded);
  log::SetFile("");

  EXPECT_EQ(mainCalls, 1);
  EXPECT_EQ(threadedCalls, 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "heard"), 0);
  const std::optional<std::vector<uint8_t>> bytes = files::ReadAll(path);
  ASSERT_TRUE(bytes.has_value());
  const std::string file(bytes->begin(), bytes->end());
  EXPECT_NE(file.find("main heard: once"), std::string::npos);
  EXPECT_NE(file.find("threaded heard: once"), std::string::npos);
}

TEST_F(ServicesIoTest, AFailureNobodyLookedAtIsNoticedOnceByEveryListener) {
  std::atomic<int> first{0};
  std::atomic<int> second{0};
  const auto count = [](std::atomic<int>& notices) {
    return [&notices](const std::string& sender, const std::string& failure) {
      if (sender == tasks::kSenderName && failure == "boom") ++notices;
    };
  };
  const FailureListenerId firstId = tasks::AddUnobservedFailureListener(count(first));
  const FailureListenerId secondId = tasks::AddUnobservedFailureListener(count(second));
  {
    Task observed = tasks::Run([] { throw std::runtime_error("boom"); });
    EXPECT_NE(observed.Failure(), nullptr);
  }
  {
    Task ignored = tasks::Run([] { throw std::runtime_error("boom"); });
    ignored.Wait();
  }
  // The worker may still hold the state for a moment after it finished.
  for (int i = 0; i < 200 && second.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(first.load(), 1);
  EXPECT_EQ(second.load(), 1);

  tasks::RemoveUnobservedFailureListener(firstId);
  {
    Task ignored = tasks::Run([] { throw std::runtime_error("boom"); });
    ignored.Wait();
  }
  for (int i = 0; i < 200 && second.load() == 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(first.load(), 1) << "a removed listener hears nothing more";
  EXPECT_EQ(second.load(), 2);
  tasks::RemoveUnobservedFailureListener(secondId);
}

}  // namespace
}  // namespace tl
