#pragma once
// The calling thread's stack as text, one frame a line, innermost first (glibc's backtrace, names demangled;
// in the web page, the browser's trace).
// Names of functions the program does not export show as the binary and an offset.
#include <string>

namespace tl {

/// Leaves out the innermost `skipFrames` frames besides this function's own.
std::string CaptureStackTrace(int skipFrames = 0);

}  // namespace tl
