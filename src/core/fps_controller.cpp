/*
 * Hands targetFPS to the application settings, where the windowed run's frame period comes from.
 */
#include "core/fps_controller.h"

#include "platform/core/application.h"

namespace tl {

void FPSController::Start() {
  app::SetTargetFrameRate(targetFPS);
  app::SetVSyncCount(0);
}

}  // namespace tl
