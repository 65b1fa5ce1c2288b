#include "platform/rope/rigid_proxy.h"

namespace tl::rope {

float RigidProxy::InverseMassAt(const Vec3& point, const Vec3& n) const {
  const Vec3 rn = glm::cross(point - center, n);
  return glm::dot(n * n, inverseMass) + glm::dot(rn, inverseInertia * rn);
}

void RigidProxy::ApplyPositional(const Vec3& p, const Vec3& point) {
  center += p * inverseMass;
  const Vec3 turn = inverseInertia * glm::cross(point - center, p);
  rotation = glm::normalize(rotation + 0.5f * Quat(0.0f, turn.x, turn.y, turn.z) * rotation);
}

void RigidProxy::BeginStep() {
  startCenter = center;
  startVelocity = velocity;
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

Vec3 ImpulseOf(const RigidProxy& proxy, float dt) {
  if (dt <= 0.0f) return Vec3(0.0f);
  const Vec3 change = (proxy.center - proxy.startCenter) / dt - proxy.startVelocity;
  Vec3 impulse(0.0f);
  for (int axis = 0; axis < 3; ++axis)
    if (proxy.inverseMass[axis] > 0.0f) impulse[axis] = change[axis] / proxy.inverseMass[axis];
  return impulse;
}

}  // namespace tl::rope
