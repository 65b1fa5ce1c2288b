/*
 * Keeps the list of cars: adding appends without a check for duplicates, and removing a car that
 * is not listed changes nothing.
 */
#include "game/towing/target_car_controller.h"

#include <algorithm>

#include "game/towing/target_car.h"

namespace tl::game {

void TargetCarController::AddCar(TargetCar* targetCar) { _targetCars.emplace_back(targetCar); }

void TargetCarController::RemoveCar(TargetCar* targetCar) {
  auto found = std::find(_targetCars.begin(), _targetCars.end(), targetCar);
  if (found != _targetCars.end()) _targetCars.erase(found);
}

}  // namespace tl::game
