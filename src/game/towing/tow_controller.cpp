/*
 * Answers two questions about all tows together, whether every hook is attached and whether every
 * truck is completed, and shows or hides the in-game interface on touches. Nothing is cached: each
 * call walks the list again, skipping tows that no longer exist.
 */
#include "game/towing/tow_controller.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "game/screens/ui_controller.h"
#include "game/touch/input_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/tow.h"

namespace tl::game {

void TowController::Describe(TypeBuilder<TowController>& type) {
  type.Method("CheckAndWin", &TowController::CheckAndWin);
}

void TowController::AddTow(Tow* tow) { _tows.emplace_back(tow); }

void TowController::RemoveTow(Tow* tow) {
  auto found = std::find(_tows.begin(), _tows.end(), tow);
  if (found != _tows.end()) _tows.erase(found);
}

void TowController::Start() {
  _uiController = UIController::Instance();
  _inputController = InputController::Instance();
  if (!_inputController) return;
  _inputController->onTouchStarted.AddListener(this, &TowController::OnTouchStarted);
  _inputController->onTouchEnded.AddListener(this, &TowController::OnMouseEnded);
}

void TowController::CheckAndWin() {
  // Every tow calls this as it completes, so the calls before the last one stop at a tow still
  // unfinished.
  for (const Ref<Tow>& tow : _tows)
    if (tow && !tow->Completed()) return;
  if (GameController* game = GameController::Instance()) game->CompleteGame();
}

bool TowController::IsAllTowsAttached() const {
  for (const Ref<Tow>& tow : _tows) {
    if (!tow) continue;  // released with its level
    const Anchor* hook = tow->Anchor();
    // A tow without a hook counts as unattached and so blocks pulling for the whole level.
    if (!hook || !hook->IsAttached()) return false;
  }
  return true;
}

void TowController::OnTouchStarted(Vec3 /*position*/) {
  if (!IsAllTowsAttached()) SetInGameInterface(false);
}

// Shown without asking about the hooks: the last one may have been attached during this very
// touch, and the interface would otherwise stay hidden.
void TowController::OnMouseEnded(Vec3 /*position*/) { SetInGameInterface(true); }

void TowController::SetInGameInterface(bool shown) const {
  if (_uiController && _uiController->inGameUIObjects) _uiController->inGameUIObjects->SetActive(shown);
}

}  // namespace tl::game
