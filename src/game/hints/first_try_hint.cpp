/*
 * Removes its object at Start when AttemptCount is above 1, or when no controller or game data can
 * be reached.
 */
#include "game/hints/first_try_hint.h"

#include "game/flow/game_controller.h"
#include "game/save/game_data.h"
#include "platform/core/runtime.h"

namespace tl::game {

void FirstTryHint::Start() {
  const GameController* game = GameController::Instance();
  const GameData* data = game ? game->GetGameData() : nullptr;
  if (!data || data->AttemptCount > 1) GetRuntime().Destroy(Object());
}

}  // namespace tl::game
