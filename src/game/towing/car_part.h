#pragma once
// A piece broken off a car: an independent body thrown off at its launch velocity, whose speed is held to a
// limit in every physics step.
#include "platform/core/math.h"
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
  /// Velocity and turn rate (radians a second about each axis) the piece leaves with.
  Vec3 launch{0.0f};
  Vec3 spin{0.0f};

  void Start() override;
  void FixedUpdate() override;

 private:
  Ref<Rigidbody> _rigidbody;
};

}  // namespace tl::game
