#include "platform/rope/body_response.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"

namespace tl::rope {

RigidProxy MeasureBody(Rigidbody& body) {
  RigidProxy proxy;
  proxy.center = body.WorldCenterOfMass();
  proxy.rotation = body.Rotation();
  const Vec3 velocity = body.Velocity();
  const Vec3 spin = body.AngularVelocity();
  proxy.velocity = velocity;
  proxy.angularVelocity = spin;
  // A probe of one unit of velocity change keeps the measurement well above float noise.
  const float probe = body.Mass();
  const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  for (int k = 0; k < 3; ++k) {
    // An impulse along axis k+2 at an arm along axis k+1 turns about axis k.
    const Vec3& arm = axes[(k + 1) % 3];
    const Vec3& push = axes[(k + 2) % 3];
    body.AddImpulseAtPosition(push * probe, proxy.center + arm);
    proxy.inverseInertia[k] = (body.AngularVelocity() - spin) / probe;
    proxy.inverseMass[(k + 2) % 3] = std::max(Dot(body.Velocity() - velocity, push) / probe, 0.0f);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(spin);
  }
  return proxy;
}

}  // namespace tl::rope
