#pragma once
// The log: five kinds of entry, written to stderr (coloured on a terminal), to a log file in the data folder
// and to listeners. Safe to call from any thread. An entry logged from inside a listener (on the thread that
// is calling it) goes to stderr and the file only, so a listener that logs cannot feed itself for ever.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tl {

enum class LogKind { Message, Warning, Error, Assert, Exception };

const char* LogKindName(LogKind kind);

struct LogEntry {
  LogKind kind = LogKind::Message;
  std::string text;
  /// The logging thread's stack, one frame a line, while a listener asks for stack traces; else empty.
  std::string stackTrace;
};

using LogListenerId = uint64_t;

namespace log {

void Message(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Assert(std::string_view text);
void Exception(std::string_view text);
void Write(LogKind kind, std::string_view text);

/// Called on the main thread, in the order the entries were logged: at once for entries logged there (after
/// any still waiting from other threads), at the start of the next frame for entries logged on other threads.
LogListenerId AddListener(std::function<void(const LogEntry&)> listener);
/// Called on whatever thread logged, while the log holds its lock (so calls come one at a time, in the order
/// the entries were logged): keep it short. With `withStackTraces`, every entry carries the logging thread's
/// stack while the listener is there (capturing it costs tens of microseconds an entry).
LogListenerId AddThreadedListener(std::function<void(const LogEntry&)> listener, bool withStackTraces = false);
/// Once it returns, no other thread is inside the listener.
void RemoveListener(LogListenerId id);

/// Starts appending to a log file (the previous one is closed). An empty path closes it.
void SetFile(const std::string& path);
/// Turns the stderr sink on or off (tests switch it off to keep their output readable).
void SetStderr(bool enabled);
/// Hands entries logged on other threads to the main-thread listeners. The frame loop calls it.
void DeliverPending();
/// Marks the calling thread as the main thread (the first thread that logs is taken otherwise).
void SetMainThread();
/// Whether the calling thread is the main thread.
bool OnMainThread();

/// A fault reported the first time only: a component that can meet the same fault every frame keeps one,
/// so a broken scene says what is wrong without flooding the log, and carries on with a safe value.
class Once {
 public:
  /// Logs `text` as `kind` on the first call; true then, false after.
  bool Write(LogKind kind, std::string_view text);
  bool Warning(std::string_view text) { return Write(LogKind::Warning, text); }
  bool Error(std::string_view text) { return Write(LogKind::Error, text); }

 private:
  bool said_ = false;
};

}  // namespace log
}  // namespace tl
