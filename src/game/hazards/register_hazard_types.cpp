/*
 * Binds each hazard component class to a string key in the shared Registry. The keys are literals
 * separate from the class names, so renaming a class leaves its key unchanged until the string is
 * edited too.
 */
#include "game/hazards/register_hazard_types.h"

#include "game/hazards/bridge.h"
#include "game/hazards/dummy_car.h"
#include "game/hazards/ground_with_holes.h"
#include "game/hazards/road_layout.h"
#include "game/hazards/slope_shading.h"
#include "game/hazards/water_ripples.h"

namespace tl::game {

void RegisterHazardTypes() {
  Registry::Register<DummyCar>("DummyCar");
  Registry::Register<DummyCarController>("DummyCarController");
  Registry::Register<Bridge>("Bridge");
  Registry::Register<Hole>("Hole");
  Registry::Register<GroundWithHoles>("GroundWithHoles");
  Registry::Register<WaterRipples>("WaterRipples");
  Registry::Register<SlopeShading>("SlopeShading");
  Registry::Register<RoadLayout>("RoadLayout");
}

}  // namespace tl::game
