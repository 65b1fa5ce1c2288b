#pragma once
// What the particle solver works out once for a step before its substeps, and the lists it works in. The
// solver state keeps them from step to step, so that a step allocates nothing once they have grown.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tl::rope {

/// A link as the substeps solve it. Most join two free particles: their inverse masses are fixed for the
/// step, so they are looked up once.
struct StepLink {
  uint32_t a;
  uint32_t b;
  uint32_t link;  // index in SolverState::links, for its rest length at the substep
  bool bothFree;
  float wa;
  float wb;
  float weight;  // wa + wb
};

/// A contact plane of a free particle, with what stays the same through the step worked out once.
struct StepContact {
  uint32_t particle;
  Vec3 normal;
  float offset;
  float radius;
  float friction;
  float approach;      // the surface's speed along the normal
  float approachStep;  // how far it comes along the normal in one substep
  Vec3 surfaceStep;    // how far the surface moves in one substep
};

/// The taut pass over one chain: from `from`, particle by particle in direction `step`, link by link from
/// `firstLink` in direction `linkStep`. The first `freeRun` children are free; the child after them, if any,
/// ends the pass: on a body it is pulled, pinned it is not.
struct StepWalk {
  uint32_t from;
  int32_t step;
  uint32_t firstLink;
  int32_t linkStep;
  uint32_t freeRun;
  bool endsOnBody;
};

/// The lists a step works in: where each particle started its substep, which body point it is glued to,
/// and what stays the same through the step.
struct StepScratch {
  std::vector<Vec3> previous;
  // Position fixes of this substep that are not motion and give no speed: the taut pass, and pushing a
  // particle out of a collider it was already inside when the substep began.
  std::vector<Vec3> fix;
  // Per rope: how far its path is longer than its rest length where it reaches a body.
  std::vector<float> debt;
  std::vector<int32_t> bodyPointOf;
  std::vector<Vec3> bodyStartCenter;
  std::vector<Quat> bodyStartRotation;
  std::vector<uint32_t> free;
  std::vector<float> rest;  // each link's rest length at the current substep
  std::vector<uint32_t> changing;  // the links whose rest length changes through the step
  std::vector<StepLink> links;
  std::vector<StepContact> contacts;
  std::vector<StepWalk> walks;  // per chain
};

}  // namespace tl::rope
