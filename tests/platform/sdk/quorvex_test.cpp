// The publisher SDK layer: the ready notice around initialisation, and the file backend's JSON lines.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/sdk/file_backend.h"
#include "platform/sdk/recording_backend.h"
#include "support/headless_fixture.h"

namespace tl::testing {
namespace {

class Listener final : public Component {};

class Quorvex : public HeadlessTest {
 protected:
  Quorvex() {
    Listener& listener = World().CreateObject("Listener").AddComponent<Listener>();
    listener_ = &listener;
  }
  // Call this after UseBackend, because choosing a backend drops the listeners registered so far.
  void CountReady() { quorvex::ReadyEvent().AddListener(listener_, "ready", [this] { ++readyCalls; }); }
  int readyCalls = 0;

 private:
  Listener* listener_ = nullptr;
};

TEST_F(Quorvex, ReadyComesOnceThenAgainForEachLaterRequest) {
  // With false the backend stays in its starting state until the test calls BecomeReady().
  auto& sdk = quorvex::UseBackend<quorvex::RecordingBackend>(false);
  CountReady();
  quorvex::Initialize();
  quorvex::Initialize();  // still starting: not asked again
  EXPECT_EQ(sdk.initializeCalls, 1);
  EXPECT_FALSE(quorvex::IsReady());
  EXPECT_EQ(readyCalls, 0);
  sdk.BecomeReady();
  EXPECT_TRUE(quorvex::IsReady());
  EXPECT_EQ(readyCalls, 1);
  // The SDK is ready by now, so this call raises the event again without asking the backend a
  // second time.
  quorvex::Initialize();  // a late asker hears the notice too
  EXPECT_EQ(readyCalls, 2);
  EXPECT_EQ(sdk.initializeCalls, 1);

  // A new backend starts over: not ready, no listeners.
  quorvex::UseBackend<quorvex::RecordingBackend>(false);
  EXPECT_FALSE(quorvex::IsReady());
  EXPECT_EQ(quorvex::ReadyEvent().ListenerCount(), 0u);
}

TEST_F(Quorvex, FileBackendAppendsOneJsonLinePerNotification) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("towline_analytics_" + std::to_string(::getpid()) + ".jsonl");
  // The backend appends, so lines left in a file of the same name would spoil the count below.
  std::filesystem::remove(file);
  quorvex::UseBackend<quorvex::FileBackend>(file.string());
  quorvex::Initialize();
  EXPECT_TRUE(quorvex::IsReady());
  quorvex::LevelStarted(1);
  quorvex::LevelCompleted(1);
  // Five billion does not fit in 32 bits, so this checks that the level number reaches the file
  // unshortened.
  quorvex::LevelFailed(5'000'000'000);

  // The backend is still in use here, so each line must have reached the file by the time its call
  // returned.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::regex shape(R"re(\{"time": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z", "event": "(\w+)", "level": (\d+)\})re");
  const std::pair<const char*, const char*> expected[] = {
      {"levelStarted", "1"}, {"levelCompleted", "1"}, {"levelFailed", "5000000000"}};
  // Stops the test on a mismatch, since the loop uses the line index to read `expected` and extra
  // lines would run past its end.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    // The whole line must match. Group 1 is the event and group 2 the level, and both are read
    // only after a match.
    ASSERT_TRUE(std::regex_match(lines[i], match, shape)) << lines[i];
    EXPECT_EQ(match[1], expected[i].first);
    EXPECT_EQ(match[2], expected[i].second);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tl::testing
