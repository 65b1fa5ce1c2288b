/*
 * Ties the towing component types to the names they are registered under.
 */
#include "game/towing/register_towing_types.h"

#include "game/towing/anchor.h"
#include "game/towing/car_paint.h"
#include "game/towing/car_part.h"
#include "game/towing/rope_for_particles.h"
#include "game/towing/rope_for_wrap_points.h"
#include "game/towing/target_car.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "game/towing/winch_drum.h"
#include "platform/core/registry.h"

namespace tl::game {

void RegisterTowingTypes() {
  // The string is separate from the C++ type name, so a class can be renamed while its string
  // stays as it is. RopeAdapter has no entry because it is abstract: the two ropes supply its
  // Pull, Release and BackPiece.
  Registry::Register<RopeForParticles>("RopeForParticles");
  Registry::Register<RopeForWrapPoints>("RopeForWrapPoints");
  Registry::Register<Anchor>("Anchor");
  Registry::Register<TargetCar>("TargetCar");
  Registry::Register<TargetCarController>("TargetCarController");
  Registry::Register<Tow>("Tow");
  Registry::Register<TowController>("TowController");
  Registry::Register<CarPart>("CarPart");
  Registry::Register<CarPaint>("CarPaint");
  Registry::Register<WinchDrum>("WinchDrum");
}

}  // namespace tl::game
