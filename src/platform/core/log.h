#pragma once
// The log: five kinds of entry, written to stderr (coloured on a terminal), to a log file in the data folder
// and to listeners. Safe to call from any thread.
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
};

using LogListenerId = uint64_t;

namespace log {

void Message(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Assert(std::string_view text);
void Exception(std::string_view text);
void Write(LogKind kind, std::string_view text);

/// Called on the main thread: at once for entries logged there, at the start of the next frame for entries
/// logged on other threads.
LogListenerId AddListener(std::function<void(const LogEntry&)> listener);
/// Called on whatever thread logged, while the log holds its lock: keep it short and do not log from it.
LogListenerId AddThreadedListener(std::function<void(const LogEntry&)> listener);
void RemoveListener(LogListenerId id);

/// Starts appending to a log file (the previous one is closed). An empty path closes it.
void SetFile(const std::string& path);
/// Turns the stderr sink on or off (tests switch it off to keep their output readable).
void SetStderr(bool enabled);
/// Hands entries logged on other threads to the main-thread listeners. The frame loop calls it.
void DeliverPending();
/// Marks the calling thread as the main thread (the first thread that logs is taken otherwise).
void SetMainThread();

}  // namespace log
}  // namespace tl
