// The log, files and background tasks.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/folder_lock.h"
#include "platform/core/tasks.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Exercises file replacement and reading, the folder lock, log delivery and failures of background
// tasks, using the real file system and real threads. The fixture makes a scratch folder for each
// test and removes it with everything inside afterwards. File tests compare bytes and reported
// problems, log tests compare what listeners heard before and after a frame, and the task test
// counts notices in two listeners. Threads are joined or waited for before their results are read.
class ServicesIoTest : public testing::HeadlessTest {
 protected:
  ServicesIoTest() {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // in one process share the name, which works because the destructor removes the folder between
    // them.
    folder = std::filesystem::temp_directory_path() / ("towline-io-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~ServicesIoTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

constexpr std::size_t kLimit = 1024;

// Drops the reported problem: a refused read comes back as no bytes and so fails a comparison with
// real content.
std::vector<uint8_t> Read(const std::string& path) { return files::ReadAll(path, kLimit).bytes; }

TEST_F(ServicesIoTest, AtomicReplaceLeavesTheOldFileWhenItCannotWrite) {
  const std::string path = (folder / "save.bin").string();
  ASSERT_TRUE(files::AtomicReplace(path, {1, 2, 3}));
  ASSERT_TRUE(files::AtomicReplace(path, {4, 5}));
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{4, 5}));
  // Counts the folder's entries from the first to the default-made end iterator; one entry means
  // save.bin alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";

  std::string error;
  // The folder to write in does not exist, so the call fails before any byte is written and has to
  // say why.
  EXPECT_FALSE(files::AtomicReplace((folder / "missing" / "save.bin").string(), {9}, &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{4, 5}));
  EXPECT_TRUE(files::Delete(path));
  // The first call removed the file, so this one has nothing to delete and says so.
  EXPECT_FALSE(files::Delete(path));
  EXPECT_EQ(files::ReadAll(path, kLimit).problem, files::ReadProblem::Missing);
}

// Two writers at once each write a temporary file of their own, and a symbolic link where one could be is
// never written through.
TEST_F(ServicesIoTest, AtomicReplaceNeverSharesOrFollowsATemporaryFile) {
  const std::string path = (folder / "save.bin").string();
  const std::string outside = (folder / "unrelated.txt").string();
  ASSERT_TRUE(files::WriteAll(outside, {7, 7}));
  // Plants links at names a temporary file might plausibly take. A write that followed one would
  // land in unrelated.txt, whose two bytes are checked at the end.
  for (const char* name : {".tmp", ".tmp-0", ".tmp-1"})
    std::filesystem::create_symlink(outside, path + name);

  std::vector<std::thread> writers;
  // Eight threads replace the same file 50 times each, 400 replacements in all. A writer fills its
  // 64 bytes with its own number, so a mixture of two writers would show as unequal bytes. The
  // number is captured by value because the loop variable moves on while the thread runs.
  for (uint8_t writer = 0; writer < 8; ++writer)
    writers.emplace_back([&path, writer] {
      for (int round = 0; round < 50; ++round)
        EXPECT_TRUE(files::AtomicReplace(path, std::vector<uint8_t>(64, writer)));
    });
  for (std::thread& writer : writers) writer.join();

  const std::vector<uint8_t> last = Read(path);
  // Has to hold before last[0] is read below.
  ASSERT_EQ(last.size(), 64u);
  EXPECT_EQ(std::count(last.begin(), last.end(), last[0]), 64) << "one writer's bytes, whole";
  EXPECT_EQ(Read(outside), (std::vector<uint8_t>{7, 7}));
  EXPECT_TRUE(files::TemporaryPrefix(path).starts_with(path));
}

// Reads take regular files only, within the limit, and never wait on what is at the path.
TEST_F(ServicesIoTest, ReadAllRefusesWhatIsNotASmallRegularFile) {
  // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so a
  // plain open would hang the test.
  const std::string fifo = (folder / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = (folder / "sparse").string();
  std::ofstream{sparse}.close();
  // Sets a size of 2 GiB without writing the data. The wide type is needed because 2 << 30 is
  // 2147483648, one more than a 32-bit int can hold.
  std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
  const std::string exact = (folder / "exact").string();
  ASSERT_TRUE(files::WriteAll(exact, std::vector<uint8_t>(kLimit, 1)));
  const std::string over = (folder / "over").string();
  // One byte over, 1025 against 1024, while exact sits right on the limit and must still be read.
  ASSERT_TRUE(files::WriteAll(over, std::vector<uint8_t>(kLimit + 1, 1)));

  // The kinds are told apart: a pipe or device is NotAFile, a folder is Unreachable, and a path
  // continuing below a regular file is Missing, since nothing can exist there.
  const struct {
    std::string path;
    files::ReadProblem problem;
  } cases[] = {
      {fifo, files::ReadProblem::NotAFile},
      {"/dev/zero", files::ReadProblem::NotAFile},
      {sparse, files::ReadProblem::TooLarge},
      {over, files::ReadProblem::TooLarge},
      {folder.string(), files::ReadProblem::Unreachable},
      {(folder / "nothing").string(), files::ReadProblem::Missing},
      {(folder / "exact" / "below").string(), files::ReadProblem::Missing},
      {exact, files::ReadProblem::None},
  };
  for (const auto& c : cases) {
    const files::ReadResult read = files::ReadAll(c.path, kLimit);
    EXPECT_EQ(read.problem, c.problem) << c.path;
    // A refused read returns no bytes at all, not the part that would have fitted the limit.
    EXPECT_EQ(read.bytes.size(), c.problem == files::ReadProblem::None ? kLimit : 0u) << c.path;
    EXPECT_TRUE(read.Ok() || read.error.starts_with(c.path)) << read.error;
  }
}

// Only a path that is plainly absent is missing; one behind a folder that cannot be searched may hold a file.
TEST_F(ServicesIoTest, ExistsAnswersMissingOnlyForWhatIsAbsent) {
  EXPECT_TRUE(files::Exists(folder.string()));
  EXPECT_FALSE(files::Exists((folder / "nothing").string()));
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  const std::filesystem::path closed = folder / "closed";
  std::filesystem::create_directory(closed);
  ASSERT_TRUE(files::WriteAll((closed / "save").string(), {1}));
  // Without search permission on the folder, the system will not say whether the file inside
  // exists. Exists answers true in that doubt, so a caller does not take a save for absent.
  std::filesystem::permissions(closed, std::filesystem::perms::none);
  EXPECT_TRUE(files::Exists((closed / "save").string()));
  EXPECT_EQ(files::ReadAll((closed / "save").string(), kLimit).problem, files::ReadProblem::Unreachable);
  // Given back so that the fixture's destructor can enter the folder and remove it.
  std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
}

// One holder at a time; the lock goes with its holder.
TEST_F(ServicesIoTest, FolderLockIsHeldByOneHolderAtATime) {
  files::FolderLock first;
  files::FolderLock second;
  std::string error;
  EXPECT_EQ(first.Take(folder.string(), error), files::FolderLock::Outcome::Held);
  // Both locks belong to this one process, so the exclusion works between holders and not merely
  // between processes.
  EXPECT_EQ(second.Take(folder.string(), error), files::FolderLock::Outcome::InUse);
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  first.Release();
  EXPECT_EQ(second.Take(folder.string(), error), files::FolderLock::Outcome::Held);
  // A folder that cannot be locked at all is reported as Failed, distinct from one that somebody
  // else holds.
  EXPECT_EQ(first.Take((folder / "nothing").string(), error), files::FolderLock::Outcome::Failed);
}

TEST_F(ServicesIoTest, EntriesFromOtherThreadsReachMainListenersAtTheNextFrame) {
  // Atomic because the listener runs on the worker thread while the test reads the count on its
  // own.
  std::atomic<int> threaded{0};
  const LogListenerId id = log::AddThreadedListener([&](const LogEntry&) { ++threaded; });
  // Joined in the same statement, so the entry has been logged before the first check.
  std::thread([] { log::Warning("from a worker"); }).join();
  EXPECT_EQ(threaded.load(), 1) << "the threaded listener hears it on the logging thread";
  EXPECT_EQ(CountLogged(LogKind::Warning, "from a worker"), 0);
  Step();
  EXPECT_EQ(CountLogged(LogKind::Warning, "from a worker"), 1);
  // The listener refers to a local counter, so it must be gone before the test returns.
  log::RemoveListener(id);
}

TEST_F(ServicesIoTest, AnEntryFromTheMainThreadFollowsTheOnesStillWaitingFromOtherThreads) {
  std::thread([] { log::Message("first, from a worker"); }).join();
  // No frame runs in between: logging on the main thread delivers the waiting entries first, which
  // keeps the order.
  log::Message("second, from the main thread");
  // Guards the size() - 2 below, which would wrap round to a huge index on a shorter list.
  ASSERT_GE(Logged().size(), 2u);
  EXPECT_EQ(Logged()[Logged().size() - 2].text, "first, from a worker");
  EXPECT_EQ(Logged().back().text, "second, from the main thread");
}

TEST_F(ServicesIoTest, AListenerThatLogsReachesTheFileButNotTheListenersAgain) {
  const std::string path = (folder / "towline.log").string();
  log::SetFile(path);
  int mainCalls = 0;
  int threadedCalls = 0;
  // Logs from inside its own notice; if that entry came back to the listeners, the calls would
  // feed themselves without end.
  const LogListenerId main = log::AddListener([&](const LogEntry& e) {
    ++mainCalls;
    log::Message("main heard: " + e.text);
  });
  const LogListenerId threaded = log::AddThreadedListener([&](const LogEntry& e) {
    ++threadedCalls;
    log::Message("threaded heard: " + e.text);
  });
  log::Warning("once");
  // Both listeners hold references to the local counters and so are removed before those go.
  log::RemoveListener(main);
  log::RemoveListener(threaded);
  log::SetFile("");

  EXPECT_EQ(mainCalls, 1);
  EXPECT_EQ(threadedCalls, 1);
  // The fixture's own record did not get the nested entries either; they went to the file alone.
  EXPECT_EQ(CountLogged(LogKind::Message, "heard"), 0);
  const files::ReadResult read = files::ReadAll(path, kLimit);
  ASSERT_TRUE(read.Ok()) << read.error;
  const std::string file(read.bytes.begin(), read.bytes.end());
  EXPECT_NE(file.find("main heard: once"), std::string::npos);
  EXPECT_NE(file.find("threaded heard: once"), std::string::npos);
}

TEST_F(ServicesIoTest, AFailureNobodyLookedAtIsNoticedOnceByEveryListener) {
  std::atomic<int> first{0};
  std::atomic<int> second{0};
  // Makes a listener for the given counter. It filters by sender and text, so an unrelated failure
  // does not disturb the counts.
  const auto count = [](std::atomic<int>& notices) {
    return [&notices](const std::string& sender, const std::string& failure) {
      if (sender == tasks::kSenderName && failure == "boom") ++notices;
    };
  };
  const FailureListenerId firstId = tasks::AddUnobservedFailureListener(count(first));
  const FailureListenerId secondId = tasks::AddUnobservedFailureListener(count(second));
  {
    Task observed = tasks::Run([] { throw std::runtime_error("boom"); });
    // Looking at the failure marks it as seen, so this task adds no notice and the totals below
    // are 1 and not 2.
    EXPECT_NE(observed.Failure(), nullptr);
  }
  {
    Task ignored = tasks::Run([] { throw std::runtime_error("boom"); });
    // Waiting alone does not count as looking. The notice can come once the task object goes at
    // the closing brace.
    ignored.Wait();
  }
  // The worker may still hold the state for a moment after it finished.
  for (int i = 0; i < 200 && second.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop above gives the notice up to 200 pauses of 5 ms, about a second, and leaves early
  // once it has come.
  EXPECT_EQ(first.load(), 1);
  EXPECT_EQ(second.load(), 1);

  // With the first listener gone, the next ignored failure should raise only the second count,
  // from 1 to 2.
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
