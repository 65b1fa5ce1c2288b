/*
 * Passes the star count to the interface controller once per enabling, at the next update; without
 * a controller the request is dropped.
 */
#include "game/screens/win_stars.h"

#include "game/screens/ui_controller.h"

namespace tl::game {

void WinStars::Describe(TypeBuilder<WinStars>& type) { type.Field("stars", &WinStars::stars); }

void WinStars::Update() {
  if (!_pending) return;
  _pending = false;
  if (UIController* interface = UIController::Instance()) interface->SetStars(stars);
}

}  // namespace tl::game
