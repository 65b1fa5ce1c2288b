/*
 * Ties a particle chain to its attachments and to the solver that steps it. The chain is laid out
 * once, on the first call that needs it, and attachments with a target are then bound to it.
 * Enabling looks up a solver and registers the rope there; disabling withdraws it, and enabling
 * again does not repeat the layout.
 */
#include "platform/rope/particle_rope.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_solver.h"

namespace tl {

RopeSolver* ParticleRope::Solver() const { return solver_.Get(); }

RopeSolver* ParticleRope::FindSolver() const { return Object().GetComponentInParent<RopeSolver>(); }

RopeAttachment* ParticleRope::StartAttachment() const {
  for (RopeAttachment* a : Object().GetComponents<RopeAttachment>())
    if (a->end == RopeAttachment::End::Start) return a;
  return nullptr;
}

RopeAttachment* ParticleRope::EndAttachment() const {
  for (RopeAttachment* a : Object().GetComponents<RopeAttachment>())
    if (a->end == RopeAttachment::End::End) return a;
  return nullptr;
}

void ParticleRope::EnsureLaidOut() {
  if (laidOut_) return;
  // Set before the work, so a call that re-enters during layout returns at once.
  laidOut_ = true;
  RopeAttachment* startAttachment = StartAttachment();
  RopeAttachment* endAttachment = EndAttachment();
  const SceneObject* startTarget = startAttachment ? startAttachment->Target() : nullptr;
  const SceneObject* endTarget = endAttachment ? endAttachment->Target() : nullptr;
  const Vec3 start = startTarget ? startTarget->GetTransform().Position() : GetTransform().Position();
  // With no end target the rope starts straight: length 5 and spacing 0.25 give 20 links and 21
  // particles.
  const Vec3 end = endTarget ? endTarget->GetTransform().Position() : start + GetTransform().Forward() * length;
  chain_.Layout(start, end, length, spacing, startAttachment ? startAttachment->GroupSize() : 1,
                endAttachment ? endAttachment->GroupSize() : 1);
  // Comes after Layout because the chain has no particles before it.
  for (RopeAttachment* a : Object().GetComponents<RopeAttachment>())
    if (a->Target()) a->Bind(*this);
}

void ParticleRope::SetRestLength(float restLength) {
  // A later first layout would overwrite the new value with `length`.
  EnsureLaidOut();
  chain_.SetRestLength(restLength);
}

void ParticleRope::StopParticles() { std::fill(chain_.velocity.begin(), chain_.velocity.end(), Vec3(0.0f)); }

void ParticleRope::OnCreate() { EnsureLaidOut(); }

void ParticleRope::OnEnable() {
  EnsureLaidOut();
  solver_ = FindSolver();
  if (RopeSolver* solver = solver_.Get()) solver->AddRope(*this);
}

void ParticleRope::OnDisable() {
  // Uses the solver remembered at enable, as a fresh lookup could find another after a change of
  // parent.
  if (RopeSolver* solver = solver_.Get()) solver->RemoveRope(*this);
  solver_ = nullptr;
}

void ParticleRope::Describe(TypeBuilder<ParticleRope>& type) {
  type.Field("length", &ParticleRope::length)
      .Field("spacing", &ParticleRope::spacing)
      .Field("radius", &ParticleRope::radius)
      .Field("particleMass", &ParticleRope::particleMass)
      .Field("contactOffset", &ParticleRope::contactOffset)
      .Field("friction", &ParticleRope::friction);
}

}  // namespace tl
