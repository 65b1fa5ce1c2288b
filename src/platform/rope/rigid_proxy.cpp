#include "platform/rope/rigid_proxy.h"

namespace tl::rope {

float RigidProxy::InverseMassAt(const Vec3& point, const Vec3& n) const {
  const Vec3 rn = glm::cross(point - center, n);
  return inverseMass + glm::dot(rn, inverseInertia * rn);
}

void RigidProxy::ApplyPositional(const Vec3& p, const Vec3& point) {
  const Vec3 moment = glm::cross(point - center, p);
  positionalImpulse += p;
  positionalMoment += moment;
  center += p * inverseMass;
  const Vec3 turn = inverseInertia * moment;
  rotation = glm::normalize(rotation + 0.5f * Quat(0.0f, turn.x, turn.y, turn.z) * rotation);
}

void RigidProxy::Integrate(float h) {
  center += velocity * h;
  const Vec3 turn = angularVelocity * h;
  rotation = glm::normalize(rotation + 0.5f * Quat(0.0f, turn.x, turn.y, turn.z) * rotation);
}

void RigidProxy::UpdateVelocities(const Vec3& previousCenter, const Quat& previousRotation, float h) {
  velocity = (center - previousCenter) / h;
  Quat delta = rotation * glm::conjugate(previousRotation);
  if (delta.w < 0.0f) delta = -delta;
  angularVelocity = 2.0f * Vec3(delta.x, delta.y, delta.z) / h;
}

}  // namespace tl::rope
