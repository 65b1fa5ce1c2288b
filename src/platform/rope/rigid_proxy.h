#pragma once
// A rigid body as the rope solver sees it during one physics step: its pose and velocities at the start of
// the step, moved freely through the substeps and pushed by the rope's corrections. At the end, the solver
// hands the real body the impulse that makes its own step end where the proxy ended (see PointSpeedChange).
#include "platform/core/math.h"

namespace tl::rope {

struct RigidProxy {
  Vec3 center{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};
  /// Inverse mass along each world axis (0 on a frozen axis).
  Vec3 inverseMass{0.0f};
  /// World-space inverse inertia tensor, taken at the start of the step.
  Mat3 inverseInertia{0.0f};

  /// Pose and velocities when the step began.
  Vec3 startCenter{0.0f};
  Quat startRotation{1, 0, 0, 0};
  Vec3 startVelocity{0.0f};
  Vec3 startAngularVelocity{0.0f};

  Vec3 WorldPoint(const Vec3& local) const { return center + rotation * local; }
  /// Inverse mass the body shows at `point` against a push along unit direction `n`.
  float InverseMassAt(const Vec3& point, const Vec3& n) const;
  /// Moves the body as a positional impulse `p` at `point` would (XPBD rigid-body correction).
  void ApplyPositional(const Vec3& p, const Vec3& point);
  /// Remembers the current pose and velocity as the start of a step.
  void BeginStep();
  /// Moves the body freely by its velocities over `h` seconds.
  void Integrate(float h);
  /// Derives the velocities from the pose change since `previousCenter` / `previousRotation`.
  void UpdateVelocities(const Vec3& previousCenter, const Quat& previousRotation, float h);
};

/// How a body's attachment point (`local`, body space) should change speed before a rigid-body step of `dt`
/// seconds so that it moves as far as the rope moved it on the proxy in that step. It matches the distance
/// the point travels rather than its final speed: a body that kept the proxy's final speed for the whole
/// step would overshoot, and the rope would turn that into ever more speed.
Vec3 PointSpeedChange(const RigidProxy& proxy, const Vec3& local, float dt);
/// The point's velocity at the start of the step.
Vec3 PointStartVelocity(const RigidProxy& proxy, const Vec3& local);
/// The impulse at that point that changes its speed by `change`.
Vec3 ImpulseFor(const RigidProxy& proxy, const Vec3& local, const Vec3& change);

}  // namespace tl::rope
