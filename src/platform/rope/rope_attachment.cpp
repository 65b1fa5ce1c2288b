/*
 * Records where a group of rope particles sits in the target's local space, so that the group can
 * later be placed from the target's transform. SetTarget drops the old binding and binds at once
 * if the rope has particles; otherwise Bound() stays false until Bind succeeds.
 */
#include "platform/rope/rope_attachment.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/rope/particle_rope.h"

namespace tl {

void RopeAttachment::SetTarget(SceneObject* newTarget) {
  target = newTarget;
  bound_ = false;
  offsets_.clear();
  lastPlaces_.clear();
  ParticleRope* rope = Object().GetComponent<ParticleRope>();
  if (rope && newTarget && rope->ParticleCount() > 0) Bind(*rope);
}

size_t RopeAttachment::FirstParticle(const ParticleRope& rope) const {
  const size_t count = rope.ParticleCount();
  const size_t group = std::min(GroupSize(), count);
  // With 10 particles and a group of 3, the end group starts at 7; the clamp above keeps this
  // unsigned subtraction from wrapping.
  return end == End::Start ? 0 : count - group;
}

void RopeAttachment::Bind(ParticleRope& rope) {
  SceneObject* object = target.Get();
  if (!object || rope.ParticleCount() == 0) return;
  const size_t first = FirstParticle(rope);
  const size_t group = std::min(GroupSize(), rope.ParticleCount());
  const Transform& frame = object->GetTransform();
  offsets_.clear();
  lastPlaces_.clear();
  for (size_t i = first; i < first + group; ++i) {
    offsets_.push_back(frame.InverseTransformPoint(rope.Points()[i]));
    lastPlaces_.push_back(rope.Points()[i]);
  }
  bound_ = true;
}

void RopeAttachment::Describe(TypeBuilder<RopeAttachment>& type) {
  type.Field("target", &RopeAttachment::target)
      .Field("end", &RopeAttachment::end)
      .Field("particles", &RopeAttachment::particles);
}

}  // namespace tl
