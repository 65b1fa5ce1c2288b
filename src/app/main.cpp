// The towline program: plays the game in a window, or headless for tests and the bot.
#include <CLI/CLI.hpp>

#include "app/options.h"
#include "app/run_modes.h"
#include "platform/core/application.h"

int main(int argc, char** argv) {
  using tl::program::Options;
  // The parser writes straight into these fields, so a switch that is not given leaves its field
  // at the default from options.h.
  Options options;
  CLI::App cli("Towline: drag each tow truck's hook onto a car, then hold to reel the ropes in.", "towline");
  cli.set_version_flag("--version", tl::app::Version());
  auto* headless = cli.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s frames, no drawing)");
  cli.add_option("--frames", options.frames, "Run N frames, then quit (the game saves)")->check(CLI::NonNegativeNumber);
  // A headless run draws nothing and would have no picture to write, so the parser refuses the two
  // switches together.
  cli.add_option("--screenshot", options.screenshot,
                 "Render the frames (1/60 s each, no display needed), write the last to this PNG, quit")
      ->excludes(headless);
  // A validator returns an empty string to accept a value and an error text to refuse it. An
  // explicit empty folder is refused because the run modes read an empty dataDir as "not given".
  cli.add_option("--data-dir", options.dataDir, "Folder of the save file, the log and the analytics file")
      ->check(CLI::Validator([](std::string& folder) { return folder.empty() ? "the folder must be named" : ""; },
                             "FOLDER"));
  cli.add_option("--assets", options.assetsDir, "Another assets folder (for designers and tests)");
  cli.add_option("--seed", options.seed, "Seed of the random numbers, for reproducible runs");
  // The validator runs before this callback, so the optional always holds a size when it is
  // dereferenced: "1080x2400" arrives as 1080 and 2400, while "1080x" ends in a parse error.
  cli.add_option_function<std::string>(
         "--window", [&options](const std::string& size) { options.window = *tl::program::ParseWindowSize(size); },
         "Window size in pixels, WIDTHxHEIGHT, each 64 to 8192 (default 540x960; headless: the screen's)")
      ->check(CLI::Validator(
          [](std::string& size) { return tl::program::ParseWindowSize(size) ? "" : "not WIDTHxHEIGHT of 64 to 8192"; },
          "WIDTHxHEIGHT"));
  // The field stays unset without the switch, which differs from an explicit 0: only an unset
  // value lets a windowed game adapt its samples to the frame rate.
  cli.add_option("--samples", options.samples,
                 "Antialias every frame with N samples, 1 for a cheaper edge smoothing filter, 0 for none "
                 "(default: 4 in screenshots, as many as the frame rate allows when playing)")
      ->check(CLI::Range(0, 16))
      ->excludes(headless);
  // Zero is refused here because the field uses it for "start from the saved level".
  cli.add_option("--level", options.level, "Start at this level (1-based) instead of the saved one")
      ->check(CLI::PositiveNumber);
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                "The bot plays the levels from the saved one on, then the run ends (in the window at "
                                "real speed unless --headless; with --screenshot it writes frames instead)");
  cli.add_option("--levels", options.levels, "Autoplay: how many levels to play (default: the whole level list)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  // The lookup by name works only after --screenshot has been added above; an unknown name throws.
  cli.add_option("--every", options.every,
                 "Autoplay with --screenshot: write every Nth frame of the bot's play (default 60), numbered "
                 "after the PNG's name (shot_000060.png)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay)
      ->needs(cli.get_option("--screenshot"));
  // These callbacks run only when their flag is given, so with neither flag the optional stays
  // empty and the build's own setting holds.
  auto* development = cli.add_flag_callback("--development", [&] { options.development = true; },
                                            "Behave as a development build");
  auto* release = cli.add_flag_callback("--release", [&] { options.development = false; },
                                        "Behave as a release build");
  development->excludes(release);
  // The macro returns from main by itself after a parse error, --help or --version, so nothing
  // below runs then.
  CLI11_PARSE(cli, argc, argv);

  // A bot run without --headless goes to RunWindowed, which handles autoplay and screenshots
  // itself.
  if (options.headless) return options.autoplay ? tl::program::RunAutoplay(options) : tl::program::RunHeadless(options);
  return tl::program::RunWindowed(options);
}
