/*
 * Runs the game unpaced on a fixed time step and turns the outcome into an exit status.
 */
#include <csignal>

#include "app/game_session.h"
#include "app/run_modes.h"

namespace tl::program {

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// The handler only sets this flag; the loop reads it between frames, so a stopped run still goes
// through Quit.
volatile std::sig_atomic_t gStopRequested = 0;
void RequestStop(int) { gStopRequested = 1; }

}  // namespace

int RunHeadless(const Options& options) {
  GameSession session;
  if (!session.Boot(options)) return 1;
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  bool dataOk = true;
  for (int frame = 0; dataOk && !gStopRequested && (!options.frames || frame < *options.frames); ++frame)
    dataOk = session.Frame(kFrameStep);
  // Quitting makes the game save, so failed saves are counted only afterwards.
  session.Quit();
  return EverySaveWritten() && dataOk ? 0 : 1;
}

}  // namespace tl::program
