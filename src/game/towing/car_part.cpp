/*
 * Throws the piece once at start, then caps its speed in each physics step; without a Rigidbody it
 * does nothing.
 */
#include "game/towing/car_part.h"

#include "platform/physics/rigidbody.h"

namespace tl::game {

void CarPart::Describe(TypeBuilder<CarPart>& type) {
  type.Field("MaxSpeed", &CarPart::MaxSpeed).Field("launch", &CarPart::launch).Field("spin", &CarPart::spin);
}

void CarPart::Start() {
  _rigidbody = Object().GetComponent<Rigidbody>();
  if (!_rigidbody) return;
  _rigidbody->SetVelocity(launch);
  _rigidbody->SetAngularVelocity(spin);
}

void CarPart::FixedUpdate() {
  if (!_rigidbody) return;
  const Vec3 velocity = _rigidbody->Velocity();
  // With a limit of 10, (0, 12, 16) has length 20 and becomes (0, 6, 8): the direction is kept.
  if (Length(velocity) > MaxSpeed) _rigidbody->SetVelocity(SafeNormalize(velocity) * MaxSpeed);
}

}  // namespace tl::game
