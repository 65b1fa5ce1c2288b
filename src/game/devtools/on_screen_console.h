#pragma once
// The scene service that shows the application's log on the screen, newest entry first, in a scroll view:
// every logged message, warning, error, failed assertion and exception, and every background-task failure
// that nobody observed. Each entry starts with a coloured prefix for its kind; the kinds can be filtered and
// the logging thread's stack shown under each entry.
//
// Entries may come from any thread. They are queued in the order they arrive and applied on the main thread:
// at once when they were logged there, at the console's next Update otherwise. Log text is shown as written:
// markup in a message cannot change the console's own.
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "game/flow/singleton_for_template.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/tasks.h"

namespace tl::ui {
class RectTransform;
class Text;
}  // namespace tl::ui

namespace tl::game {

class OnScreenConsole final : public SingletonForTemplate<OnScreenConsole> {
 public:
  static void Describe(TypeBuilder<OnScreenConsole>& type);

  /// The text that will be used to display the logs.
  Ref<ui::Text> _text;
  /// The content of the scroll view that will be used to display the logs.
  Ref<ui::RectTransform> _content;
  /// The maximum number of logs that will be saved in the console (at least 1).
  int _maxLogs = 100;
  /// If true, details for the system logs will also be shown on screen. The log captures stacks (tens of
  /// microseconds an entry) only when this is set at creation; set later, entries carry an empty trace.
  bool _showStackTrace = false;
  /// If true, logs will be shown on screen.
  bool _showLogs = true;
  /// If true, warnings will be shown on screen.
  bool _showWarningss = true;
  /// If true, errors will be shown on screen.
  bool _showErrors = true;

  /// Removes every entry and empties the label.
  void Clear();
  /// The entries, newest first, as the label shows them (with their markup).
  const std::deque<std::string>& Logs() const { return _logs; }

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  struct TaskFailure {
    std::string sender;
    std::string failure;
  };
  using Arrival = std::variant<LogEntry, TaskFailure>;

  /// Any thread: queues the arrival; on the main thread also applies the queue.
  void Receive(Arrival arrival);
  /// Main thread: applies every queued arrival in order, then shows the entries once.
  void ApplyArrivals();
  void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogKind type);
  void OnUnhandledError(const std::string& sender, const std::string& failure);
  void AddToLogs(std::string log);
  /// The stack trace's markup size: 7/11 of the label's font size, in whole units (at least 1).
  std::string StackTraceSize() const;
  void ShowLogs();
  Routine UpdateContentSize();

  std::deque<std::string> _logs;
  std::mutex arrivalsMutex_;
  std::vector<Arrival> arrivals_;
  LogListenerId logListener_ = 0;
  FailureListenerId failureListener_ = 0;
  bool listening_ = false;
  /// ApplyArrivals is running: what arrives meanwhile joins its loop instead of starting another.
  bool applying_ = false;
  bool labelStale_ = false;
  /// The frame whose content-size update is already waiting: one a frame however many entries come.
  uint64_t contentSizeFrame_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace tl::game
