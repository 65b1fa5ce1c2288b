#include "platform/core/log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace tl {

const char* LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Message: return "message";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Assert: return "assert";
    case LogKind::Exception: return "exception";
  }
  return "message";
}

namespace log {
namespace {

struct Listener {
  LogListenerId id;
  std::function<void(const LogEntry&)> call;
};

struct State {
  std::mutex mutex;
  std::vector<Listener> mainListeners;
  std::vector<Listener> threadedListeners;
  std::vector<LogEntry> pending;
  FILE* file = nullptr;
  bool toStderr = true;
  bool stderrIsTerminal = isatty(STDERR_FILENO) != 0;
  LogListenerId nextId = 1;
  std::thread::id mainThread{};
  bool mainThreadKnown = false;
};

State& TheState() {
  static State state;
  return state;
}

const char* Colour(LogKind kind) {
  switch (kind) {
    case LogKind::Message: return "";
    case LogKind::Warning: return "\x1b[33m";
    default: return "\x1b[31m";
  }
}

void CallMainListeners(const LogEntry& entry) {
  State& s = TheState();
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    listeners = s.mainListeners;
  }
  for (const Listener& l : listeners) l.call(entry);
}

}  // namespace

void SetMainThread() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
  s.mainThreadKnown = true;
}

void Write(LogKind kind, std::string_view text) {
  State& s = TheState();
  LogEntry entry{kind, std::string(text)};
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    if (!s.mainThreadKnown) {
      s.mainThread = std::this_thread::get_id();
      s.mainThreadKnown = true;
    }
    onMain = std::this_thread::get_id() == s.mainThread;
    if (s.toStderr) {
      const bool colour = s.stderrIsTerminal && kind != LogKind::Message;
      std::fprintf(stderr, "%s[%s] %.*s%s\n", colour ? Colour(kind) : "", LogKindName(kind),
                   static_cast<int>(text.size()), text.data(), colour ? "\x1b[0m" : "");
    }
    if (s.file) {
      std::fprintf(s.file, "[%s] %.*s\n", LogKindName(kind), static_cast<int>(text.size()), text.data());
      std::fflush(s.file);
    }
    for (const Listener& l : s.threadedListeners) l.call(entry);
    if (!onMain) s.pending.push_back(entry);
  }
  if (onMain) CallMainListeners(entry);
}

void DeliverPending() {
  State& s = TheState();
  std::vector<LogEntry> entries;
  {
    std::lock_guard lock(s.mutex);
    entries.swap(s.pending);
  }
  for (const LogEntry& e : entries) CallMainListeners(e);
}

void Message(std::string_view text) { Write(LogKind::Message, text); }
void Warning(std::string_view text) { Write(LogKind::Warning, text); }
void Error(std::string_view text) { Write(LogKind::Error, text); }
void Assert(std::string_view text) { Write(LogKind::Assert, text); }
void Exception(std::string_view text) { Write(LogKind::Exception, text); }

LogListenerId AddListener(std::function<void(const LogEntry&)> listener) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const LogListenerId id = s.nextId++;
  s.mainListeners.push_back({id, std::move(listener)});
  return id;
}

LogListenerId AddThreadedListener(std::function<void(const LogEntry&)> listener) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const LogListenerId id = s.nextId++;
  s.threadedListeners.push_back({id, std::move(listener)});
  return id;
}

void RemoveListener(LogListenerId id) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.mainListeners, [id](const Listener& l) { return l.id == id; });
  std::erase_if(s.threadedListeners, [id](const Listener& l) { return l.id == id; });
}

void SetFile(const std::string& path) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetStderr(bool enabled) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

}  // namespace log
}  // namespace tl
