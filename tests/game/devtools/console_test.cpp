// The on-screen console: prefixes and filters per kind, newest first within _maxLogs, Clear, stack traces,
// log text shown as text, background-task failures, the content height two frames later, and silence
// once destroyed.
#include <stdexcept>
#include <thread>

#include "console_fixture.h"
#include "platform/core/tasks.h"

namespace tl::game {
namespace {

// Each test makes a console on the fixture's label, logs through the global log functions and
// reads the label back, raw where the markup matters and stripped where only the words do. Entries
// logged on the main thread show at once, while a background failure and the content height need
// frames to run first.
TEST_F(ConsoleTest, EachKindGetsItsPrefixUnlessItsFilterIsOff) {
  struct Case {
    LogKind kind;
    // A member pointer lets each row name the switch that silences it; errors, asserts and
    // exceptions share one.
    bool OnScreenConsole::*filter;
    const char* prefix;
  };
  const Case cases[] = {
      {LogKind::Message, &OnScreenConsole::_showLogs, "<color=white>LOG: </color>"},
      {LogKind::Warning, &OnScreenConsole::_showWarningss, "<color=yellow>WARNING: </color>"},
      {LogKind::Error, &OnScreenConsole::_showErrors, "<color=red>ERROR: </color>"},
      {LogKind::Assert, &OnScreenConsole::_showErrors, "<color=red>ERROR: </color>"},
      {LogKind::Exception, &OnScreenConsole::_showErrors, "<color=red>ERROR: </color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LogKindName(c.kind));
    OnScreenConsole& shown = MakeConsole();
    log::Write(c.kind, "entry");
    EXPECT_EQ(label->text, std::string(c.prefix) + "entry");
    // Both consoles write to the same label, so the unfiltered one must be gone before the
    // filtered one is tested, or its entry would replace "before".
    Destroy(shown.Object());
    Step();

    label->text = "before";
    OnScreenConsole& filtered = MakeConsole([&](OnScreenConsole& console) { console.*c.filter = false; });
    log::Write(c.kind, "entry");
    EXPECT_EQ(label->text, "before") << "a filtered kind adds nothing and leaves the label as it was";
    EXPECT_TRUE(filtered.Logs().empty());
    Destroy(filtered.Object());
    Step();
  }
}

TEST_F(ConsoleTest, KeepsTheNewestEntriesFirstUpToMaxLogsAndClearStartsAfresh) {
  OnScreenConsole& console = MakeConsole([](OnScreenConsole& c) { c._maxLogs = 3; });
  for (const char* entry : {"a", "b", "c", "d"}) log::Message(entry);
  EXPECT_EQ(Shown(), "LOG: d\nLOG: c\nLOG: b");
  EXPECT_EQ(console.Logs().size(), 3u);

  console.Clear();
  EXPECT_EQ(label->text, "");
  log::Warning("e");
  EXPECT_EQ(Shown(), "WARNING: e") << "the next entry shows alone";
}

TEST_F(ConsoleTest, AStackTraceFollowsTheMessageSmallerThanTheLabel) {
  label->fontSize = 44.0f;
  MakeConsole([](OnScreenConsole& c) { c._showStackTrace = true; });
  log::Error("broken");
  const std::string start = "<color=red>ERROR: </color>broken\n<size=28>";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // frames differ between builds, so only the start, the closing tag and a length above the empty
  // trace are checked.
  ASSERT_EQ(label->text.rfind(start, 0), 0u) << label->text;
  EXPECT_GT(label->text.size(), start.size() + std::string("</size>").size()) << "the trace has frames";
  EXPECT_EQ(label->text.substr(label->text.size() - 7), "</size>");
}

TEST_F(ConsoleTest, MarkupInALogMessageIsShownAsWritten) {
  MakeConsole();
  // The closing tags and the open size tag would change the rest of the label if they were taken
  // as markup.
  const std::string message = "cannot read <color=green>level</color>.json </color></noparse><size=90>";
  log::Error(message);
  EXPECT_EQ(Shown(), "ERROR: " + message);
  const std::vector<ui::TextRun> runs = ui::ParseMarkup(label->text, label->color, label->fontSize);
  // One run for the prefix and one for the message: a tag that took effect would split the message
  // or change its colour or size.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "ERROR: ");
  EXPECT_EQ(runs[1].color, label->color) << "the message keeps the label's own colour";
  EXPECT_EQ(runs[1].size, label->fontSize);
}

TEST_F(ConsoleTest, ABackgroundFailureNobodyObservedIsShownEvenWithErrorsFilteredOut) {
  MakeConsole([](OnScreenConsole& c) { c._showErrors = false; });
  {
    // The task's error is never read, and leaving this block drops the test's hold on it, which
    // lets the failure count as unobserved.
    Task ignored = tasks::Run([] { throw std::runtime_error("disk <full>"); });
    ignored.Wait();
  }
  // The worker may still hold the task for a moment after it finished.
  for (int i = 0; i < 200 && Shown().empty(); ++i) {
    // At most 200 waits of 5 ms, about a second, before the check below fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Step();
  }
  EXPECT_EQ(Shown(), "ERROR: Background tasks: disk <full>");
}

TEST_F(ConsoleTest, TheContentGrowsToTheLinesTwoFramesAfterAnEntry) {
  MakeConsole();
  const float lineHeight = ui::Fonts().LineHeight(label->fontSize);
  log::Message("one");
  log::Message("two\nthree");
  Step();
  EXPECT_EQ(content->sizeDelta.y, 0.0f);
  Step();
  // "one" gives one line and "two\nthree" two, hence three line heights.
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 3 * lineHeight);
  EXPECT_EQ(content->sizeDelta.x, 500.0f) << "the width stays";
}

TEST_F(ConsoleTest, ADestroyedConsoleHearsNothingMore) {
  OnScreenConsole& console = MakeConsole();
  log::Message("seen");
  Destroy(console.Object());
  Step();
  log::Message("after");
  std::thread([] { log::Message("after, from a worker"); }).join();
  // A worker's entry reaches a console on the main thread, so a frame must run before its absence
  // proves anything.
  Step();
  EXPECT_EQ(Shown(), "LOG: seen");
}

}  // namespace
}  // namespace tl::game
