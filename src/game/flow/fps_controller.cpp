/*
 * Both settings are applied in Start, so this code ignores later targetFPS changes.
 */
#include "game/flow/fps_controller.h"

#include "platform/core/application.h"

namespace tl::game {

void FPSController::Start() {
  app::SetTargetFrameRate(targetFPS);
  app::SetVSyncCount(0);
}

}  // namespace tl::game
