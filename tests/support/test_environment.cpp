// Every test program runs headless: the offscreen video driver (real GL rendering, no X server), the dummy
// audio driver, and the project's assets folder — unless the environment already names others.
#include <cstdlib>

namespace {
const bool kEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("TOWLINE_ASSETS", TOWLINE_TEST_ASSETS_DIR, 0);
  return true;
}();
}  // namespace
