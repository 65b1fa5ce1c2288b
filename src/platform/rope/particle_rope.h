#pragma once
// A particle rope: a chain of particles from the rope's start (the truck) to its end (the hook), stepped by
// the RopeSolver on this object or its nearest ancestor that has one. Its attachments (RopeAttachment on
// the same object) pin the particles at either end to scene objects; its length cursor (RopeCursor) changes
// the rest length next to the start.
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/rope/particle_chain.h"

namespace tl {

class RopeSolver;
class RopeAttachment;

class ParticleRope final : public Component {
 public:
  /// Rest length the rope starts with, world units.
  float length = 5.0f;
  /// Rest distance between neighbouring particles; keep it below the thickness of the thinnest obstacle the
  /// rope must bend around, or a link can pass across it.
  float spacing = 0.25f;
  /// Particle radius: the rope's thickness for collisions and drawing.
  float radius = 0.1f;
  /// Mass of one particle.
  float particleMass = 0.1f;
  /// Contacts are reported (and held) from this far outside a collider, beyond what the particle can reach in
  /// a step.
  float contactOffset = 0.1f;
  /// Friction of the rope against colliders.
  float friction = 0.2f;

  /// Current total rest length, exactly as last set.
  float RestLength() const { return chain_.RestLength(); }
  /// Sets the total rest length (not below 0); particles are added or removed next to the start.
  void SetRestLength(float restLength);

  /// Stops every particle where it is: their velocities become zero.
  void StopParticles();
  /// World positions of the particles, start to end (for drawing).
  std::span<const Vec3> Points() const { return chain_.position; }
  size_t ParticleCount() const { return chain_.Count(); }
  /// The solver that steps this rope, or nullptr.
  RopeSolver* Solver() const;
  /// Index of this rope's first particle in its solver's lists after the last step (-1 before any).
  int SolverOffset() const { return solverOffset_; }

  /// The chain, for the solver and tests.
  rope::ParticleChain& Chain() { return chain_; }
  /// Lays the rope out from its start attachment's target to its end attachment's (or along +z from the
  /// rope's object) the first time it is asked.
  void EnsureLaidOut();
  /// The attachments on this object that pin the start and the end (nullptr when none).
  RopeAttachment* StartAttachment() const;
  RopeAttachment* EndAttachment() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<ParticleRope>& type);

 private:
  friend class RopeSolver;
  RopeSolver* FindSolver() const;

  rope::ParticleChain chain_;
  bool laidOut_ = false;
  int solverOffset_ = -1;
  uint32_t solverRope_ = 0;
  Ref<RopeSolver> solver_;
};

}  // namespace tl
