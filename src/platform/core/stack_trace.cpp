#include "platform/core/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tl {

namespace {

constexpr int kMostFrames = 48;

/// "binary(mangled+0x1f) [0x…]" → "demangled +0x1f (binary)"; a line without a name stays as it is.
std::string Readable(std::string_view line) {
  const size_t open = line.find('(');
  const size_t plus = line.find('+', open);
  const size_t close = line.find(')', open);
  if (open == std::string_view::npos || plus == std::string_view::npos || close == std::string_view::npos ||
      plus == open + 1 || plus > close)
    return std::string(line);
  const std::string mangled(line.substr(open + 1, plus - open - 1));
  int status = 0;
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
  std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(frames, count), &std::free);
  if (!lines) return {};
  std::string trace;
  for (int i = 1 + skipFrames; i < count; ++i) {
    if (!trace.empty()) trace += '\n';
    trace += Readable(lines.get()[i]);
  }
  return trace;
}

}  // namespace tl
