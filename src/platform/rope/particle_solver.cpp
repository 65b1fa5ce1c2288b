#include "platform/rope/particle_solver.h"

#include <algorithm>
#include <cmath>

namespace tl::rope {

namespace {

constexpr float kTinyLength = 1e-6f;

class Substepper {
 public:
  Substepper(SolverState& state, const SolverSettings& settings, float dt)
      : s_(state), settings_(settings), dt_(dt),
        h_(dt / static_cast<float>(std::max(settings.substeps, 1))), scratch_(state.scratch) {
    scratch_.free.clear();
    scratch_.links.clear();
    scratch_.contacts.clear();
    scratch_.walks.clear();
    scratch_.previous.resize(s_.position.size());
    scratch_.fix.resize(s_.position.size());
    scratch_.bodyPointOf.assign(s_.position.size(), -1);
    for (size_t i = 0; i < s_.bodyPoints.size(); ++i) scratch_.bodyPointOf[s_.bodyPoints[i].particle] = static_cast<int32_t>(i);
    for (uint32_t i = 0; i < s_.position.size(); ++i)
      if (s_.kind[i] == ParticleKind::Free) scratch_.free.push_back(i);
    // A target on a particle left free drives that particle's speed in every substep.
    for (const Pin& pin : s_.pins) targetOnFree_ = targetOnFree_ || s_.kind[pin.particle] == ParticleKind::Free;
    for (const BodyPoint& bp : s_.bodyPoints) targetOnFree_ = targetOnFree_ || s_.kind[bp.particle] == ParticleKind::Free;
    PlanRest();
    PlanLinks();
    PlanContacts();
    PlanWalks();
  }

  void Run() {
    const int substeps = std::max(settings_.substeps, 1);
    // What each rope owes its body at the start (it was reeled in while the body could not follow): that is
    // paid back at the catch-up speed, while new slack taken in this step is pulled at once. The rest lengths
    // planned for the step's start serve it.
    scratch_.debt.assign(s_.chains.size(), 0.0f);
    for (size_t c = 0; c < s_.chains.size(); ++c) scratch_.debt[c] = Walk(scratch_.walks[c], false, 0.0f);
    for (int step = 0; step < substeps; ++step) {
      const float t = h_ * static_cast<float>(step + 1);
      along_ = std::min(t / dt_, 1.0f);
      UpdateRest();
      Predict();
      for (int i = 0; i < std::max(settings_.iterations, 1); ++i) {
        SolveLinks();
        SolveContacts(t);
      }
      for (size_t c = 0; c < s_.chains.size(); ++c) scratch_.debt[c] = Walk(scratch_.walks[c], true, scratch_.debt[c]);
      SolveContacts(t);
      UpdateVelocities();
    }
    FollowTargets();
  }

 private:
  void PlanLinks() {
    for (size_t l = 0; l < s_.links.size(); ++l) {
      const Link& link = s_.links[l];
      StepLink planned{link.a, link.b, static_cast<uint32_t>(l), false, 0.0f, 0.0f, 0.0f};
      if (s_.kind[link.a] == ParticleKind::Free && s_.kind[link.b] == ParticleKind::Free) {
        planned.bothFree = true;
        planned.wa = s_.inverseMass[link.a];
        planned.wb = s_.inverseMass[link.b];
        planned.weight = planned.wa + planned.wb;
        // Two free particles that cannot move: the link does nothing.
        if (planned.weight <= 0.0f) continue;
      }
      scratch_.links.push_back(planned);
    }
  }

  void PlanContacts() {
    for (const ContactPlane& c : s_.contacts) {
      if (s_.kind[c.particle] != ParticleKind::Free) continue;
      const float approach = glm::dot(c.normal, c.surfaceVelocity);
      scratch_.contacts.push_back({c.particle, c.normal, c.offset, c.radius, c.friction, approach, approach * h_,
                                   c.surfaceVelocity * h_});
    }
  }

  void PlanWalks() {
    for (const ChainRange& chain : s_.chains) {
      StepWalk walk{chain.first, 1, chain.firstLink, 1, 0, false};
      if (chain.count >= 2) {
        const uint32_t first = chain.first;
        const uint32_t last = chain.first + chain.count - 1;
        const bool fromStart = s_.kind[first] == ParticleKind::Pinned && s_.kind[last] != ParticleKind::Pinned;
        const bool fromEnd = s_.kind[last] == ParticleKind::Pinned && s_.kind[first] != ParticleKind::Pinned;
        if (fromEnd) walk = {last, -1, chain.firstLink + chain.count - 2, -1, 0, false};
        if (fromStart || fromEnd) {
          uint32_t child = walk.from;
          for (uint32_t k = 0; k + 1 < chain.count; ++k) {
            child = static_cast<uint32_t>(static_cast<int64_t>(child) + walk.step);
            if (s_.kind[child] != ParticleKind::Free) {
              walk.endsOnBody = s_.kind[child] == ParticleKind::Body;
              break;
            }
            ++walk.freeRun;
          }
        }
      }
      scratch_.walks.push_back(walk);
    }
  }

  /// Every link's rest length, and which links' lengths change from substep to substep. A link whose length
  /// did not change since the last step adds a zero to its length at every substep of a finite step: the
  /// same length throughout, unless that length is a zero, whose sign the added zero may flip.
  void PlanRest() {
    scratch_.rest.resize(s_.links.size());
    scratch_.changing.clear();
    const bool finite = std::isfinite(dt_);
    for (uint32_t l = 0; l < s_.links.size(); ++l) {
      RestAt(l);
      const Link& link = s_.links[l];
      if (!(finite && link.restChange == 0.0f && link.rest != 0.0f)) scratch_.changing.push_back(l);
    }
  }

  void UpdateRest() {
    for (const uint32_t l : scratch_.changing) RestAt(l);
  }

  /// A link's rest length at this substep: a length change made before the step is spread over it.
  void RestAt(uint32_t l) {
    const Link& link = s_.links[l];
    scratch_.rest[l] = std::max(link.rest + link.restChange * (along_ - 1.0f), 0.0f);
  }

  Vec3 BodyPointWorld(uint32_t particle) const {
    const BodyPoint& bp = s_.bodyPoints[static_cast<size_t>(scratch_.bodyPointOf[particle])];
    return s_.bodies[bp.body].WorldPoint(bp.local);
  }
  RigidProxy& BodyOf(uint32_t particle) {
    return s_.bodies[s_.bodyPoints[static_cast<size_t>(scratch_.bodyPointOf[particle])].body];
  }

  void Predict() {
    const float keep = std::max(0.0f, 1.0f - settings_.damping * h_);
    const float maxSpeed = settings_.maxSpeed;
    const Vec3 fall = settings_.gravity * h_;
    std::fill(scratch_.fix.begin(), scratch_.fix.end(), Vec3(0.0f));
    std::copy(s_.position.begin(), s_.position.end(), scratch_.previous.begin());
    for (const uint32_t i : scratch_.free) {
      Vec3& v = s_.velocity[i];
      v = (v + fall) * keep;
      const float speed = glm::length(v);
      if (!(speed <= maxSpeed)) v = speed > 0.0f && std::isfinite(speed) ? v * (maxSpeed / speed) : Vec3(0.0f);
      s_.position[i] += v * h_;
    }
    scratch_.bodyStartCenter.resize(s_.bodies.size());
    scratch_.bodyStartRotation.resize(s_.bodies.size());
    for (size_t b = 0; b < s_.bodies.size(); ++b) {
      scratch_.bodyStartCenter[b] = s_.bodies[b].center;
      scratch_.bodyStartRotation[b] = s_.bodies[b].rotation;
      s_.bodies[b].Integrate(h_);
    }
    for (const Pin& pin : s_.pins) s_.position[pin.particle] = glm::mix(pin.from, pin.to, along_);
    for (const BodyPoint& bp : s_.bodyPoints) s_.position[bp.particle] = s_.bodies[bp.body].WorldPoint(bp.local);
  }

  /// Inverse mass of particle `i` against a push along `n`.
  float InverseMass(uint32_t i, const Vec3& n) {
    switch (s_.kind[i]) {
      case ParticleKind::Free: return s_.inverseMass[i];
      case ParticleKind::Pinned: return 0.0f;
      case ParticleKind::Body: return BodyOf(i).InverseMassAt(s_.position[i], n);
    }
    return 0.0f;
  }

  /// Moves particle `i` by `delta`; a glued particle moves its body instead (`impulse` along the push).
  void Move(uint32_t i, const Vec3& delta, const Vec3& impulse) {
    if (s_.kind[i] == ParticleKind::Free) {
      s_.position[i] += delta;
    } else if (s_.kind[i] == ParticleKind::Body) {
      BodyOf(i).ApplyPositional(impulse, s_.position[i]);
      s_.position[i] = BodyPointWorld(i);
    }
  }

  void SolveLinks() {
    Vec3* x = s_.position.data();
    const float* restOf = scratch_.rest.data();
    for (const StepLink& link : scratch_.links) {
      const Vec3 d = x[link.b] - x[link.a];
      const float length = glm::length(d);
      const float rest = restOf[link.link];
      if (length <= rest || length < kTinyLength) continue;
      const Vec3 n = d / length;
      if (!link.bothFree) {
        SolveTargetLink(link, n, length - rest);
        continue;
      }
      // Most links: two free particles, no body to push.
      const float lambda = (length - rest) / link.weight;
      x[link.a] += n * (link.wa * lambda);
      x[link.b] += -n * (link.wb * lambda);
    }
  }

  /// A stretched link with a pinned or glued end, `stretch` beyond its rest length along `n`. Kept out of the
  /// loop over the links so that the loop stays small.
  [[gnu::noinline]] void SolveTargetLink(const StepLink& link, Vec3 n, float stretch) {
    const float wa = InverseMass(link.a, n);
    const float wb = InverseMass(link.b, -n);
    if (wa + wb <= 0.0f) return;
    const float lambda = stretch / (wa + wb);
    Move(link.a, n * (wa * lambda), n * lambda);
    Move(link.b, -n * (wb * lambda), -n * lambda);
  }

  void SolveContacts(float t) {
    const float easeLimit = settings_.maxDepenetrationSpeed * h_;
    Vec3* position = s_.position.data();
    const Vec3* previous = scratch_.previous.data();
    for (const StepContact& c : scratch_.contacts) {
      Vec3& x = position[c.particle];
      const float offset = c.offset + c.approach * t;
      const float separation = glm::dot(c.normal, x) - offset - c.radius;
      if (separation >= 0.0f) continue;
      // Overlap the particle already had when the substep began (a rope laid through a pole, a wall moved
      // onto it) comes out gently and as a position fix; overlap made by this substep's motion goes at once.
      const Vec3& before = previous[c.particle];
      const float offsetBefore = offset - c.approachStep;
      const float depthBefore = std::max(offsetBefore + c.radius - glm::dot(c.normal, before), 0.0f);
      const float stale = std::min(-separation, depthBefore);
      const float fresh = -separation - stale;
      const float eased = std::min(stale, easeLimit);
      const float depth = fresh + eased;
      x += c.normal * depth;
      scratch_.fix[c.particle] += c.normal * eased;
      const Vec3 slide = (x - before) - c.surfaceStep;
      const Vec3 tangent = slide - c.normal * glm::dot(c.normal, slide);
      const float tangentLength = glm::length(tangent);
      if (tangentLength <= kTinyLength) continue;
      x -= tangent * std::min(c.friction * depth / tangentLength, 1.0f);
    }
  }

  /// The taut pass, from a pinned end towards the other (not pinned) end: the rope's path may not be longer
  /// than its rest length up to any particle, so a taut rope cannot stretch, while slack anywhere before a
  /// particle still lets that particle move away. A body at the far end is pulled in by what is new since
  /// the last substep, and `debt` is paid back at no more than the catch-up speed. With `correct` false it
  /// only measures.
  /// Returns what the rope still owes the body (how far its path is longer than its rest length).
  float Walk(const StepWalk& walk, bool correct, float debt) {
    Vec3* x = s_.position.data();
    const float* restOf = scratch_.rest.data();
    float path = 0.0f;
    float rest = 0.0f;
    auto parent = static_cast<int64_t>(walk.from);
    auto link = static_cast<int64_t>(walk.firstLink);
    for (uint32_t k = 0; k < walk.freeRun; ++k, parent += walk.step, link += walk.linkStep) {
      const auto child = static_cast<size_t>(parent + walk.step);
      rest += restOf[link];
      const Vec3 d = x[child] - x[parent];
      float length = glm::length(d);
      const float excess = path + length - rest;
      if (correct && excess > 0.0f && length > kTinyLength) {
        const Vec3 n = d / length;
        const float pull = std::min(excess, length);
        x[child] -= n * pull;
        scratch_.fix[child] -= n * pull;
        length -= pull;
      }
      path += length;
    }
    if (!walk.endsOnBody) return 0.0f;
    const auto child = static_cast<uint32_t>(parent + walk.step);
    rest += restOf[link];
    const Vec3 d = x[child] - x[parent];
    const float length = glm::length(d);
    const float excess = path + length - rest;
    if (!correct) return std::max(excess, 0.0f);
    if (excess <= 0.0f || length <= kTinyLength) return 0.0f;
    // Aim to owe no more than before less the catch-up: new slack is taken at once, the debt slowly, and
    // a body already coming fast enough is left alone.
    const float owed = std::max(debt - settings_.catchUpSpeed * h_, 0.0f);
    const float pull = std::min({excess, length, std::max(excess - owed, 0.0f)});
    const Vec3 n = d / length;
    const float w = BodyOf(child).InverseMassAt(x[child], -n);
    if (w > 0.0f) Move(child, Vec3(0.0f), -n * (pull / w));
    return excess - pull;
  }

  void UpdateVelocities() {
    const float invH = 1.0f / h_;
    for (const uint32_t i : scratch_.free)
      s_.velocity[i] = (s_.position[i] - scratch_.previous[i] - scratch_.fix[i]) * invH;
    for (size_t b = 0; b < s_.bodies.size(); ++b)
      s_.bodies[b].UpdateVelocities(scratch_.bodyStartCenter[b], scratch_.bodyStartRotation[b], h_);
    if (targetOnFree_) FollowTargets();
  }

  /// Pinned and glued particles take their targets' speeds (no substep reads them: once at the end will do).
  void FollowTargets() {
    for (const BodyPoint& bp : s_.bodyPoints) {
      const RigidProxy& body = s_.bodies[bp.body];
      s_.velocity[bp.particle] = body.velocity + glm::cross(body.angularVelocity, s_.position[bp.particle] - body.center);
    }
    for (const Pin& pin : s_.pins) s_.velocity[pin.particle] = dt_ > 0.0f ? (pin.to - pin.from) / dt_ : Vec3(0.0f);
  }

  SolverState& s_;
  const SolverSettings& settings_;
  float dt_;
  float h_;
  float along_ = 0.0f;  // how far through the step the current substep ends, 0 to 1
  bool targetOnFree_ = false;
  StepScratch& scratch_;
};

}  // namespace

void SolverState::Clear() {
  position.clear();
  velocity.clear();
  kind.clear();
  inverseMass.clear();
  links.clear();
  pins.clear();
  bodyPoints.clear();
  bodies.clear();
  chains.clear();
  contacts.clear();
}

uint32_t SolverState::AddParticles(uint32_t count, float mass) {
  const auto first = static_cast<uint32_t>(position.size());
  position.resize(position.size() + count, Vec3(0.0f));
  velocity.resize(velocity.size() + count, Vec3(0.0f));
  kind.resize(kind.size() + count, ParticleKind::Free);
  inverseMass.resize(inverseMass.size() + count, mass > 0.0f ? 1.0f / mass : 1.0f);
  return first;
}

uint32_t SolverState::AddChain(const ParticleChain& chain, float particleMass) {
  const auto count = static_cast<uint32_t>(chain.Count());
  const uint32_t first = AddParticles(count, particleMass);
  std::copy(chain.position.begin(), chain.position.end(), position.begin() + first);
  std::copy(chain.velocity.begin(), chain.velocity.end(), velocity.begin() + first);
  const auto firstLink = static_cast<uint32_t>(links.size());
  for (uint32_t i = 0; i + 1 < count; ++i) {
    const float change = i == chain.CursorLink() ? chain.RestChangeSinceStep() : 0.0f;
    links.push_back({first + i, first + i + 1, chain.LinkRest(i), change});
  }
  chains.push_back({first, count, firstLink});
  return first;
}

void SolverState::ReadBack(ParticleChain& chain, uint32_t first) const {
  for (size_t i = 0; i < chain.Count(); ++i) {
    chain.position[i] = position[first + i];
    chain.velocity[i] = velocity[first + i];
  }
  chain.MarkStepped();
}

void Step(SolverState& state, const SolverSettings& settings, float dt) {
  if (dt <= 0.0f || state.position.empty()) return;
  for (RigidProxy& body : state.bodies) body.BeginStep();
  Substepper(state, settings, dt).Run();
}

float Separation(const SolverState& state, const ContactPlane& contact, float dt) {
  const float offset = contact.offset + glm::dot(contact.normal, contact.surfaceVelocity) * dt;
  return glm::dot(contact.normal, state.position[contact.particle]) - offset - contact.radius;
}


}  // namespace tl::rope
