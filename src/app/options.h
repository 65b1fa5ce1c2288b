#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tl::program {

struct Options {
  bool headless = false;
  /// Run this many frames, then quit through the quit path (the game saves). None: until stopped.
  std::optional<int> frames;
  /// Render the frames (--frames, else a couple of seconds) without needing a display, write the last one
  /// to this PNG and quit. Empty: play.
  std::string screenshot;
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
  /// 1-based level to start the run at (0: the saved level).
  int32_t level = 0;
  /// The bot plays `levels` levels (0: as many as the level list holds) and the run ends.
  bool autoplay = false;
  int levels = 0;
  /// With --autoplay and --screenshot: every this many of the bot's frames is written (0: every 60th).
  int every = 0;
  /// Antialiasing of every frame: samples (2 or more), 1 for the edge smoothing filter, 0 for none. None:
  /// four samples in screenshots, as many as the frame rate allows when playing.
  std::optional<int> samples;
  /// The window's (headless: the screen's) width and height in pixels.
  std::pair<int, int> window{540, 960};
  /// Set by --development (true) or --release (false); none: the build's own flag.
  std::optional<bool> development;
};

/// "1080x2400" as a width and a height, each 64 to 8192 pixels; none for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

}  // namespace tl::program
