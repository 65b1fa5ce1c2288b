#pragma once
// A rigid body as the rope solver sees it during one physics step: its pose and velocities at the start of
// the step, moved freely through the substeps and pushed by the rope's corrections. The corrections add up to
// the impulse that the solver hands to the real body before the rigid-body step.
#include "platform/core/math.h"

namespace tl::rope {

struct RigidProxy {
  Vec3 center{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};
  float inverseMass = 0.0f;
  /// World-space inverse inertia tensor, taken at the start of the step.
  Mat3 inverseInertia{0.0f};

  /// Sum of the positional impulses applied this step (mass × length) and their moment about the centre.
  Vec3 positionalImpulse{0.0f};
  Vec3 positionalMoment{0.0f};

  Vec3 WorldPoint(const Vec3& local) const { return center + rotation * local; }
  /// Inverse mass the body shows at `point` against a push along unit direction `n`.
  float InverseMassAt(const Vec3& point, const Vec3& n) const;
  /// Moves the body as a positional impulse `p` at `point` would (XPBD rigid-body correction).
  void ApplyPositional(const Vec3& p, const Vec3& point);
  /// Moves the body freely by its velocities over `h` seconds.
  void Integrate(float h);
  /// Derives the velocities from the pose change since `previousCenter` / `previousRotation`.
  void UpdateVelocities(const Vec3& previousCenter, const Quat& previousRotation, float h);
};

}  // namespace tl::rope
