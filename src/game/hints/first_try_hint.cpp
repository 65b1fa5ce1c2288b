#include "game/hints/first_try_hint.h"

#include "game/flow/game_controller.h"
#include "game/save/game_data.h"
#include "game/touch/input_controller.h"
#include "platform/core/runtime.h"

namespace tl::game {

void FirstTryHint::Start() {
  const GameController* game = GameController::Instance();
  const GameData* data = game ? game->GetGameData() : nullptr;
  InputController* input = InputController::Instance();
  if (!data || data->AttemptCount > 1 || !input) {
    GetRuntime().Destroy(Object());
    return;
  }
  input->onTouchStarted.AddListener(this, &FirstTryHint::Retire);
}

void FirstTryHint::Retire(Vec3) {
  if (InputController* input = InputController::Instance()) {
    input->onTouchStarted.RemoveListener(this, &FirstTryHint::Retire);
  }
  GetRuntime().Destroy(Object());
}

}  // namespace tl::game
