#include <cstdio>
#include <cstdlib>

#include "app/run_modes.h"

namespace tl::app_main {

namespace {
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(variable); value && *value) return true;
  return false;
}
}  // namespace

// The window, the renderer and real-time frames come with the windowed runner; until then a run without
// --headless stops here, with a message either way.
int RunWindowed(const Options& /*options*/) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "towline: there is no display to open a window on; run with --headless\n");
    return 1;
  }
  std::fprintf(stderr, "towline: the windowed game is not built yet; run with --headless\n");
  return 1;
}

}  // namespace tl::app_main
