/*
 * Passes a pending star count to the interface once; without a UIController the request is
 * dropped.
 */
#include "ui/win_stars.h"

#include "ui/ui_controller.h"

namespace tl {

void WinStars::Describe(TypeBuilder<WinStars>& type) { type.Field("stars", &WinStars::stars); }

void WinStars::Update() {
  if (!_pending) return;
  _pending = false;
  if (UIController* interface = UIController::Instance()) interface->SetStars(stars);
}

}  // namespace tl
