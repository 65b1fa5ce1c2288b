#pragma once
// The position-based rope solver: every rope of one solver component, flattened into one particle list,
// advanced through one physics step in substeps (small-step XPBD with stiff, tension-only links).
//
// What it solves, in each substep:
//  - links between neighbours, which resist stretching only (a rope goes slack, it never pushes);
//  - particles pinned to static or kinematic targets, moved along the target's path through the step;
//  - particles glued to points of dynamic rigid bodies: a link to such a particle moves the body by its
//    inverse mass at that point, so the rope drags the body and the body drags a slack rope;
//  - contact planes against colliders, found once per step with a speculative margin, with friction;
//  - a taut pass from each rope's pinned start: no link may end a substep longer than its rest length, so a
//    reeled rope cannot stretch however heavy the body it pulls.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/rope/particle_chain.h"
#include "platform/rope/rigid_proxy.h"
#include "platform/rope/step_scratch.h"

namespace tl::rope {

/// Particle roles: free, pinned to a moving target, or glued to a rigid body's point.
enum class ParticleKind : uint8_t { Free, Pinned, Body };

struct Link {
  uint32_t a;
  uint32_t b;
  /// Rest length at the end of the step.
  float rest;
  /// How much the rest length grew since the last step (negative: shrank); spread over the substeps so a
  /// reeled rope pulls smoothly.
  float restChange = 0.0f;
};

/// A particle that follows a static or kinematic target from `from` (start of step) to `to` (end of step).
struct Pin {
  uint32_t particle;
  Vec3 from;
  Vec3 to;
};

/// A particle glued to `local` (body space) of body `body`.
struct BodyPoint {
  uint32_t particle;
  uint32_t body;
  Vec3 local;
};

/// One rope's particles [first, first + count): the taut pass walks them from the start when the start
/// particle is pinned.
struct ChainRange {
  uint32_t first;
  uint32_t count;
  /// Index of the chain's first link in SolverState::links (its links are consecutive, start to end).
  uint32_t firstLink;
};

/// A plane that particle `particle` must stay on the positive side of: separation = dot(normal, x) - offset
/// - radius, where the offset moves with the surface's velocity through the step.
struct ContactPlane {
  uint32_t particle;
  int32_t collider;
  Vec3 normal;
  float offset;
  Vec3 surfaceVelocity;
  /// The particle's radius and the friction of the pair.
  float radius;
  float friction;
};

struct SolverSettings {
  int substeps = 12;
  int iterations = 1;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Fraction of velocity lost per second.
  float damping = 0.5f;
  /// No particle moves faster than this (world units per second).
  float maxSpeed = 60.0f;
  /// A rope reeled in while its body could not follow (pressed against a pole) takes that length back from
  /// the body at most this much faster than it is reeled (world units per second): no yank once it is free.
  float catchUpSpeed = 2.0f;
  /// A particle found inside a collider comes out at most this fast (world units per second).
  float maxDepenetrationSpeed = 3.0f;
};

struct SolverState {
  std::vector<Vec3> position;
  std::vector<Vec3> velocity;
  std::vector<ParticleKind> kind;
  /// Inverse mass of each free particle (pinned and glued particles take their target's).
  std::vector<float> inverseMass;
  std::vector<Link> links;
  std::vector<Pin> pins;
  std::vector<BodyPoint> bodyPoints;
  std::vector<RigidProxy> bodies;
  std::vector<ChainRange> chains;
  std::vector<ContactPlane> contacts;
  /// The solver's own lists, reused by every step; nothing to set.
  StepScratch scratch;

  void Clear();
  /// Adds `count` free particles of `mass` each and returns the index of the first.
  uint32_t AddParticles(uint32_t count, float mass = 0.1f);
  /// Adds a rope's particles (free, `particleMass` each), its links and its range; returns the index of its
  /// first particle.
  uint32_t AddChain(const ParticleChain& chain, float particleMass = 0.1f);
  /// Copies the particles of a chain added at `first` back into it and marks it stepped.
  void ReadBack(ParticleChain& chain, uint32_t first) const;
};

/// Advances `state` by `dt` seconds. Pinned particles end at their targets' end positions; body proxies end
/// where the rope moved them (ImpulseAt gives the impulse for the real body).
void Step(SolverState& state, const SolverSettings& settings, float dt);

/// Separation of a contact's particle from its plane at the end of the step.
float Separation(const SolverState& state, const ContactPlane& contact, float dt);

}  // namespace tl::rope
