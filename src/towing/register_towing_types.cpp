/*
 * Enters the towing component types, from ropes and anchors to cars and their controllers, in the
 * same Registry that the interface components use. Each gets its own string name, and a new towing
 * component needs its line here to be registered with them.
 */
#include "towing/register_towing_types.h"

#include "platform/core/registry.h"
#include "towing/anchor.h"
#include "towing/car_part.h"
#include "towing/rope_for_particles.h"
#include "towing/rope_for_wrap_points.h"
#include "towing/target_car.h"
#include "towing/target_car_controller.h"
#include "towing/tow.h"
#include "towing/tow_controller.h"

namespace tl {

void RegisterTowingTypes() {
  Registry::Register<RopeForParticles>("RopeForParticles");
  Registry::Register<RopeForWrapPoints>("RopeForWrapPoints");
  Registry::Register<Anchor>("Anchor");
  Registry::Register<TargetCar>("TargetCar");
  Registry::Register<TargetCarController>("TargetCarController");
  Registry::Register<Tow>("Tow");
  Registry::Register<TowController>("TowController");
  Registry::Register<CarPart>("CarPart");
}

}  // namespace tl
