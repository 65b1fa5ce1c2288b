#pragma once
// The registry of a level's target cars: every car is a direct child of the object that carries it and adds
// itself at creation. Nothing in the game reads the list; it holds references only.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class TargetCar;

class TargetCarController final : public Component {
 public:

  void AddCar(TargetCar* targetCar);
  /// Removes the first occurrence.
  void RemoveCar(TargetCar* targetCar);
  /// In creation order.
  const std::vector<Ref<TargetCar>>& Cars() const { return _targetCars; }

 private:
  std::vector<Ref<TargetCar>> _targetCars;
};

}  // namespace tl::game
