#pragma once
// Points at the restart button when a level is stuck: every hook is attached, the player has been reeling
// in for `holdSeconds` and no car has moved further than `stillDistance` in that time. It shows `hint`
// until the next level load (a restart included).
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class TargetCar;
class TowController;

class StuckHint final : public Component {
 public:
  static void Describe(TypeBuilder<StuckHint>& type);

  Ref<SceneObject> hint;
  float holdSeconds = 4.0f;
  /// World units.
  float stillDistance = 0.1f;

  void Start() override;
  void Update() override;

 private:
  void OnLevelLoaded();
  bool Reeling() const;
  /// Whether a car has left the place it had when the hold was last measured from.
  bool AnyCarMoved() const;
  void MeasureFromHere();

  Ref<TowController> tows_;
  std::vector<Ref<TargetCar>> cars_;
  std::vector<Vec3> carsAtStart_;
  double reeledFor_ = 0.0;
};

}  // namespace tl::game
