#pragma once
// The program's run modes. Each returns the process exit status.
#include "app/options.h"

namespace tl::program {

/// No window: fixed 1/60 s frames, as fast as they run; quits after --frames or at SIGINT / SIGTERM. Exit 1
/// after a data error or when a save of the game failed.
int RunHeadless(const Options& options);
/// No window: the level-playing bot plays, in a temporary data folder unless --data-dir is given. Exit 0 when
/// every level it played was won and every save was written.
int RunAutoplay(const Options& options);
/// In a window; with --autoplay the bot plays there (see RunAutoplay for its data folder and exit status).
/// Without a display, and not writing screenshots, it says so and fails.
int RunWindowed(const Options& options);

}  // namespace tl::program
