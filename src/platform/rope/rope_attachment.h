#pragma once
// Pins a group of a particle rope's particles (at its start or its end) to a target scene object. A static
// or kinematic target carries the particles along; a dynamic rigid body is coupled both ways: the rope drags
// the body (its corrections become impulses at the attachment point) and the body drags a slack rope.
// The particles keep the offset from the target they had when they were bound; a new target binds at the
// particles' current place.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl {

class ParticleRope;

class RopeAttachment final : public Component {
 public:
  enum class End : int { Start = 0, End = 1 };

  /// The object the particles are pinned to; none: the particles are free.
  Ref<SceneObject> target;
  /// Which end of the rope the pinned group sits at.
  End end = End::End;
  /// How many particles from that end are pinned.
  int particles = 1;

  SceneObject* Target() const { return target.Get(); }
  /// Pins the group to `newTarget` at the particles' current offset from it (none: frees them).
  void SetTarget(SceneObject* newTarget);
  /// Whether the particles have been bound to the current target.
  bool Bound() const { return bound_; }

  /// The group's offsets in the target's local space, start-most particle first (for the solver).
  const std::vector<Vec3>& LocalOffsets() const { return offsets_; }
  /// Binds to the current target at the particles' current places.
  void Bind(ParticleRope& rope);
  /// Where each pinned particle was at the end of the last step (for static and kinematic targets).
  std::vector<Vec3>& LastPlaces() { return lastPlaces_; }
  /// The index range of the group in `rope`'s particles.
  size_t FirstParticle(const ParticleRope& rope) const;
  size_t GroupSize() const { return static_cast<size_t>(particles < 1 ? 1 : particles); }

  static void Describe(TypeBuilder<RopeAttachment>& type);

 private:
  std::vector<Vec3> offsets_;
  std::vector<Vec3> lastPlaces_;
  bool bound_ = false;
};

}  // namespace tl
