/*
 * Enters the hazard types in the registry, each under a string equal to its class name, which
 * lookups by name must match.
 */
#include "hazards/register_hazard_types.h"

#include "hazards/bridge.h"
#include "hazards/dummy_car.h"
#include "hazards/ground_with_holes.h"

namespace tl {

void RegisterHazardTypes() {
  Registry::Register<DummyCar>("DummyCar");
  Registry::Register<DummyCarController>("DummyCarController");
  Registry::Register<Bridge>("Bridge");
  Registry::Register<Hole>("Hole");
  Registry::Register<GroundWithHoles>("GroundWithHoles");
}

}  // namespace tl
