/*
 * Tracks a body's pose through the substeps and turns the travel of one point into an impulse.
 * BeginStep has to run before the pose first moves, because the free functions measure travel,
 * velocity and lever arm from the start values it saves. Integrate and ApplyPositional then move
 * the pose, and UpdateVelocities derives velocities from it, so positional corrections carry on as
 * motion.
 */
#include "platform/rope/rigid_proxy.h"

#include <cmath>

namespace tl::rope {

float RigidProxy::InverseMassAt(const Vec3& point, const Vec3& n) const {
  const Vec3 rn = glm::cross(point - center, n);
  // A push in line with the center makes rn zero, which leaves only the linear term.
  return glm::dot(n * n, inverseMass) + glm::dot(rn, inverseInertia * rn);
}

void RigidProxy::ApplyPositional(const Vec3& p, const Vec3& point) {
  center += p * inverseMass;
  const Vec3 turn = inverseInertia * glm::cross(point - center, p);
  rotation = glm::normalize(rotation + 0.5f * Quat(0.0f, turn.x, turn.y, turn.z) * rotation);
}

void RigidProxy::BeginStep() {
  startCenter = center;
  startRotation = rotation;
  startVelocity = velocity;
  startAngularVelocity = angularVelocity;
}

void RigidProxy::Integrate(float h) {
  center += velocity * h;
  const Vec3 turn = angularVelocity * h;
  // This is a first-order turn that lengthens the quaternion, so it is normalized to stay a
  // rotation.
  rotation = glm::normalize(rotation + 0.5f * Quat(0.0f, turn.x, turn.y, turn.z) * rotation);
}

namespace {
/// The spin that turns `from` into `to` in `h` seconds.
Vec3 SpinBetween(const Quat& from, const Quat& to, float h) {
  Quat delta = to * glm::conjugate(from);
  // A quaternion and its negative are the same rotation; a non-negative w picks the shorter way
  // round.
  if (delta.w < 0.0f) delta = -delta;
  return 2.0f * Vec3(delta.x, delta.y, delta.z) / h;
}
}  // namespace

void RigidProxy::UpdateVelocities(const Vec3& previousCenter, const Quat& previousRotation, float h) {
  velocity = (center - previousCenter) / h;
  angularVelocity = SpinBetween(previousRotation, rotation, h);
}

Vec3 PointStartVelocity(const RigidProxy& proxy, const Vec3& local) {
  return proxy.startVelocity + glm::cross(proxy.startAngularVelocity, proxy.startRotation * local);
}

Vec3 PointSpeedChange(const RigidProxy& proxy, const Vec3& local, float dt) {
  if (dt <= 0.0f) return Vec3(0.0f);
  const Vec3 start = proxy.startCenter + proxy.startRotation * local;
  // With dt 0.02, a point that moved 0.05 while starting at speed 2 needs 2.5 - 2 = 0.5.
  return (proxy.WorldPoint(local) - start) / dt - PointStartVelocity(proxy, local);
}

Vec3 ImpulseFor(const RigidProxy& proxy, const Vec3& local, const Vec3& change) {
  // The point's response to an impulse there: K = M^-1 + [r]^T I^-1 [r].
  const Vec3 arm = proxy.startRotation * local;
  const Mat3 cross(Vec3(0, arm.z, -arm.y), Vec3(-arm.z, 0, arm.x), Vec3(arm.y, -arm.x, 0));
  const Mat3 response = Mat3(Vec3(proxy.inverseMass.x, 0, 0), Vec3(0, proxy.inverseMass.y, 0),
                             Vec3(0, 0, proxy.inverseMass.z)) +
                        glm::transpose(cross) * proxy.inverseInertia * cross;
  // A body with no response, such as one frozen on all axes, has no inverse matrix and gets no
  // impulse.
  if (std::abs(glm::determinant(response)) < 1e-18f) return Vec3(0.0f);
  return glm::inverse(response) * change;
}

}  // namespace tl::rope
