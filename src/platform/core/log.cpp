/*
 * Sends each entry to stderr and the file, then to the threaded listeners, all under one lock, and
 * queues it for the main-thread listeners. A write on the main thread empties that queue at once;
 * entries from other threads wait for it or for DeliverPending. Main-thread listeners run after
 * Write or DeliverPending has let go of its lock. A per-thread depth counter keeps entries logged
 * inside a listener away from all listeners.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/stack_trace.h"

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
  bool withStackTraces = false;
};

struct State {
  // Recursive so that a threaded listener that logs reaches the sinks instead of a deadlock.
  std::recursive_mutex mutex;
  std::vector<Listener> mainListeners;
  std::vector<Listener> threadedListeners;
  std::vector<LogEntry> pending;
  FILE* file = nullptr;
  bool toStderr = true;
#if defined(__EMSCRIPTEN__)
  // The web page's stderr is the browser's console, which shows colour codes as text.
  bool stderrIsTerminal = false;
#else
  bool stderrIsTerminal = isatty(STDERR_FILENO) != 0;
#endif
  // Both listener lists draw from this one counter, so an id is enough for RemoveListener to
  // search the two.
  LogListenerId nextId = 1;
  /// Listeners that asked for stack traces (read before taking the lock, to capture outside it).
  std::atomic<int> stackTraceListeners{0};
  std::thread::id mainThread{};
  bool mainThreadKnown = false;
};

// Built on first use, so logging works even while other static objects are being constructed.
State& TheState() {
  static State state;
  return state;
}

/// How deep the calling thread is inside listener calls; entries it logs meanwhile skip the listeners.
thread_local int tListenerDepth = 0;

// Counts in the destructor too, so the depth is restored even if a listener throws.
struct InsideListeners {
  InsideListeners() { ++tListenerDepth; }
  ~InsideListeners() { --tListenerDepth; }
  InsideListeners(const InsideListeners&) = delete;
  InsideListeners& operator=(const InsideListeners&) = delete;
};

const char* Colour(LogKind kind) {
  switch (kind) {
    case LogKind::Message: return "";
    case LogKind::Warning: return "\x1b[33m";
    default: return "\x1b[31m";
  }
}

// Listeners are copied under the lock and called from the copy, so one may add or remove listeners
// without disturbing the loop. Such a change takes effect from the next batch: a listener removed
// midway still gets the rest of this one.
void CallMainListeners(const std::vector<LogEntry>& entries) {
  State& s = TheState();
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    listeners = s.mainListeners;
  }
  InsideListeners inside;
  for (const LogEntry& entry : entries)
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
  LogEntry entry{kind, std::string(text), {}};
  // An entry logged inside a listener reaches no listener, so it needs no trace.
  if (s.stackTraceListeners.load() > 0 && tListenerDepth == 0) entry.stackTrace = CaptureStackTrace(1);
  std::vector<LogEntry> toDeliver;
  {
    std::lock_guard lock(s.mutex);
    // Without an earlier SetMainThread, the first thread to log becomes the main thread.
    if (!s.mainThreadKnown) {
      s.mainThread = std::this_thread::get_id();
      s.mainThreadKnown = true;
    }
    const bool onMain = std::this_thread::get_id() == s.mainThread;
    if (s.toStderr) {
      const bool colour = s.stderrIsTerminal && kind != LogKind::Message;
      // The precision carries the length because a string_view need not end in a null character.
      std::fprintf(stderr, "%s[%s] %.*s%s\n", colour ? Colour(kind) : "", LogKindName(kind),
                   static_cast<int>(text.size()), text.data(), colour ? "\x1b[0m" : "");
    }
    if (s.file) {
      std::fprintf(s.file, "[%s] %.*s\n", LogKindName(kind), static_cast<int>(text.size()), text.data());
      std::fflush(s.file);
    }
    // Leaving before the queue also keeps the entry from reaching main-thread listeners later.
    if (tListenerDepth > 0) return;
    {
      InsideListeners inside;
      // By index, on a copy: a listener may add or remove listeners (the lock is recursive).
      for (size_t i = 0; i < s.threadedListeners.size(); ++i) {
        // The function is copied because a listener that adds or removes listeners can move or
        // destroy the stored one during its own call.
        const std::function<void(const LogEntry&)> call = s.threadedListeners[i].call;
        call(entry);
      }
    }
    s.pending.push_back(std::move(entry));
    // If a worker logs A and the main thread then logs B, the queue holds A, B and both are
    // delivered in that order by B's call.
    if (!onMain) return;
    // Entries still waiting from other threads were logged before this one: they go first.
    toDeliver.swap(s.pending);
  }
  CallMainListeners(toDeliver);
}

void DeliverPending() {
  State& s = TheState();
  std::vector<LogEntry> entries;
  {
    std::lock_guard lock(s.mutex);
    // Swapping empties the queue under the lock, so each entry is taken by one delivery only and
    // other threads can go on logging while listeners run.
    entries.swap(s.pending);
  }
  CallMainListeners(entries);
}

// False on every thread until one has been marked or has logged.
bool OnMainThread() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.mainThreadKnown && std::this_thread::get_id() == s.mainThread;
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
  // A main-thread listener cannot ask for stack traces, but it sees them on entries captured for a
  // threaded one.
  s.mainListeners.push_back({id, std::move(listener), false});
  return id;
}

LogListenerId AddThreadedListener(std::function<void(const LogEntry&)> listener, bool withStackTraces) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const LogListenerId id = s.nextId++;
  s.threadedListeners.push_back({id, std::move(listener), withStackTraces});
  // Goes up here and down in RemoveListener; while it is above zero, Write captures stacks.
  if (withStackTraces) ++s.stackTraceListeners;
  return id;
}

// Threaded listeners run under this same lock, so taking it waits for a call in progress on
// another thread. An unknown id removes nothing.
void RemoveListener(LogListenerId id) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.mainListeners, [id](const Listener& l) { return l.id == id; });
  std::erase_if(s.threadedListeners, [id, &s](const Listener& l) {
    if (l.id != id) return false;
    if (l.withStackTraces) --s.stackTraceListeners;
    return true;
  });
}

void SetFile(const std::string& path) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // If the file cannot be opened the pointer is null, and Write then skips the file.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetStderr(bool enabled) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

bool Once::Write(LogKind kind, std::string_view text) {
  if (said_) return false;
  // Set before logging, so a listener that comes back to this object during the call does not log
  // again.
  said_ = true;
  log::Write(kind, text);
  return true;
}

}  // namespace log
}  // namespace tl
