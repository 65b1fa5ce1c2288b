/*
 * Binds a car once, recording it before OnBound runs, so overrides see it attached.
 */
#include "game/towing/rope_adapter.h"

#include "game/towing/target_car.h"

namespace tl::game {

void RopeAdapter::AttachToCar(TargetCar* car) {
  if (!car || isAttachedToCar_) return;
  attachedCar_ = car;
  isAttachedToCar_ = true;
  OnBound(*car);
}

}  // namespace tl::game
