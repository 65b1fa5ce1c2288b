#include "game/towing/car_part.h"

#include "platform/physics/rigidbody.h"

namespace tl::game {

void CarPart::Describe(TypeBuilder<CarPart>& type) { type.Field("MaxSpeed", &CarPart::MaxSpeed); }

void CarPart::Start() { _rigidbody = Object().GetComponent<Rigidbody>(); }

void CarPart::FixedUpdate() {
  if (!_rigidbody) return;
  const Vec3 velocity = _rigidbody->Velocity();
  if (Length(velocity) > MaxSpeed) _rigidbody->SetVelocity(SafeNormalize(velocity) * MaxSpeed);
}

}  // namespace tl::game
