/*
 * Turns the current call stack into text along one of two paths chosen at build time. On the web
 * it takes the browser's trace and cuts lines off its front; elsewhere it asks glibc for symbol
 * lines and passes each through Readable. Both leave out their own frame and the caller's
 * skipFrames, and return an empty string when nothing is left.
 */
#include "platform/core/stack_trace.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <cxxabi.h>
#include <execinfo.h>
#endif

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tl {

#if defined(__EMSCRIPTEN__)

// The web page has no glibc backtrace: the browser's own trace of the stack, one frame a line.
std::string CaptureStackTrace(int skipFrames) {
  // Without a buffer the call only reports the size needed; the second call fills the text in.
  const int size = emscripten_get_callstack(EM_LOG_C_STACK, nullptr, 0);
  if (size <= 0) return {};
  std::string lines(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(EM_LOG_C_STACK, lines.data(), size);
  lines.resize(lines.find('\0'));
  size_t start = 0;
  // Each pass moves start past one line, so skipFrames 2 drops three lines; running out of lines
  // ends at npos.
  for (int skipped = 0; skipped < 1 + skipFrames && start != std::string::npos; ++skipped) {
    start = lines.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  return start == std::string::npos ? std::string() : lines.substr(start);
}

#else

namespace {

// On deeper stacks the outermost frames are missing from the trace.
constexpr int kMostFrames = 48;

/// "binary(mangled+0x1f) [0x…]" → "demangled +0x1f (binary)"; a line without a name stays as it is.
std::string Readable(std::string_view line) {
  // For "app(_Z3foov+0x1f) [0x10]" open is 3, plus 11 and close 16, giving "foo() +0x1f (app)". In
  // "app(+0x1f)" plus directly follows open, so there is no name to demangle.
  const size_t open = line.find('(');
  const size_t plus = line.find('+', open);
  const size_t close = line.find(')', open);
  if (open == std::string_view::npos || plus == std::string_view::npos || close == std::string_view::npos ||
      plus == open + 1 || plus > close)
    return std::string(line);
  const std::string mangled(line.substr(open + 1, plus - open - 1));
  int status = 0;
  // The demangler returns malloc'd memory, hence free as the deleter. A plain C name fails to
  // demangle and is shown as it is.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                  &std::free);
  const std::string function = status == 0 && name ? std::string(name.get()) : mangled;
  return function + " " + std::string(line.substr(plus, close - plus)) + " (" + std::string(line.substr(0, open)) +
         ")";
}

}  // namespace

std::string CaptureStackTrace(int skipFrames) {
  void* frames[kMostFrames];
  const int count = backtrace(frames, kMostFrames);
  // glibc returns the pointers and their strings as one block, so only the array itself is freed.
  std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(frames, count), &std::free);
  if (!lines) return {};
  std::string trace;
  for (int i = 1 + skipFrames; i < count; ++i) {
    if (!trace.empty()) trace += '\n';
    trace += Readable(lines.get()[i]);
  }
  return trace;
}

#endif

}  // namespace tl
