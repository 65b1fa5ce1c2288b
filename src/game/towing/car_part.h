#pragma once
// A piece broken off a car: an independent body whose speed is held to a limit in every physics step.
#include "platform/core/registry.h"

namespace tl {
class Rigidbody;
}  // namespace tl

namespace tl::game {

class CarPart final : public Component {
 public:
  static void Describe(TypeBuilder<CarPart>& type);

  /// World units per second.
  float MaxSpeed = 0.0f;

  void Start() override;
  void FixedUpdate() override;

 private:
  Ref<Rigidbody> _rigidbody;
};

}  // namespace tl::game
