#include "platform/rope/rope_solver.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/body_response.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_events.h"

namespace tl {

namespace {

/// Whether `collider` (on rigid body `colliderBody`, or none) is part of what `target` (with rigid body
/// `targetBody`, or none) stands for: the object itself, its children, the objects it hangs under, or the same
/// rigid body.
bool PartOf(const Collider& collider, const Rigidbody* colliderBody, const SceneObject& target,
            const Rigidbody* targetBody) {
  const SceneObject& owner = collider.Object();
  if (&owner == &target || owner.IsDescendantOf(target) || target.IsDescendantOf(owner)) return true;
  return targetBody && colliderBody == targetBody;
}

bool IsDynamic(const Rigidbody* body) { return body && body->IsActiveAndEnabled() && !body->IsKinematic(); }

}  // namespace

// --- Ropes and registry ---------------------------------------------------------------------------

void RopeSolver::AddRope(ParticleRope& rope) {
  for (const Ref<ParticleRope>& r : ropes_)
    if (r.Get() == &rope) return;
  ropes_.emplace_back(&rope);
}

void RopeSolver::RemoveRope(ParticleRope& rope) {
  std::erase_if(ropes_, [&rope](const Ref<ParticleRope>& r) { return !r || r.Get() == &rope; });
}

Collider* RopeSolver::ColliderOf(int handle) const {
  if (handle < 0 || static_cast<size_t>(handle) >= colliders_.size()) return nullptr;
  return colliders_[static_cast<size_t>(handle)].Get();
}

int RopeSolver::HandleOf(Collider& collider) {
  auto found = handles_.find(&collider);
  // A handle whose collider is gone may be met again by a new collider at the same address: that one
  // gets a handle of its own.
  if (found != handles_.end() && colliders_[static_cast<size_t>(found->second)].Get() == &collider)
    return found->second;
  const int handle = static_cast<int>(colliders_.size());
  colliders_.emplace_back(&collider);
  handles_[&collider] = handle;
  return handle;
}

// --- The step --------------------------------------------------------------------------------------

void RopeSolver::OnEnable() {
  stepHook_.On(GetRuntime(), [this](float dt) { Step(dt); });
}

void RopeSolver::OnDisable() { stepHook_.Off(GetRuntime()); }

void RopeSolver::Step(float dt) {
  std::erase_if(ropes_, [](const Ref<ParticleRope>& r) { return !r; });
  if (dt <= 0.0f) return;
  Gather(dt);
  FindContacts(dt);
  rope::Step(state_, settings_, dt);
  ApplyImpulses(dt);
  Publish(dt);
}

void RopeSolver::Gather(float dt) {
  state_.Clear();
  bodies_.clear();
  glued_.clear();
  particleRope_.clear();
  targets_.assign(ropes_.size(), {});
  settings_.substeps = std::max(substeps, 1);
  settings_.iterations = std::max(iterations, 1);
  settings_.gravity = PhysicsWorld::Of(GetRuntime()).Gravity() * gravityScale;
  settings_.damping = damping;
  settings_.maxSpeed = maxSpeed;
  settings_.catchUpSpeed = catchUpSpeed;
  for (size_t r = 0; r < ropes_.size(); ++r) {
    ParticleRope& rope = *ropes_[r];
    rope.solverOffset_ = -1;
    if (!rope.IsActiveAndEnabled()) continue;
    rope.EnsureLaidOut();
    RopeAttachment* start = rope.StartAttachment();
    RopeAttachment* end = rope.EndAttachment();
    rope.Chain().SetGroups(start ? start->GroupSize() : 1, end ? end->GroupSize() : 1);
    const uint32_t first = state_.AddChain(rope.Chain(), rope.particleMass);
    rope.solverOffset_ = static_cast<int>(first);
    rope.solverRope_ = static_cast<uint32_t>(r);
    particleRope_.resize(state_.position.size(), static_cast<uint32_t>(r));
    GatherAttachment(rope, first, dt);
  }
}

void RopeSolver::GatherAttachment(ParticleRope& rope, uint32_t first, float dt) {
  for (RopeAttachment* attachment : rope.Object().GetComponents<RopeAttachment>()) {
    SceneObject* target = attachment->Target();
    if (!target || !attachment->IsActiveAndEnabled()) continue;
    if (!attachment->Bound() || attachment->LocalOffsets().size() != std::min(attachment->GroupSize(), rope.ParticleCount()))
      attachment->Bind(rope);
    Rigidbody* body = target->GetComponentInParent<Rigidbody>();
    targets_[rope.solverRope_].push_back({target, body});
    const bool dynamic = IsDynamic(body);
    const auto& offsets = attachment->LocalOffsets();
    auto& lastPlaces = attachment->LastPlaces();
    const size_t group = attachment->FirstParticle(rope);
    for (size_t j = 0; j < offsets.size(); ++j) {
      const auto p = first + static_cast<uint32_t>(group + j);
      const Vec3 world = target->GetTransform().TransformPoint(offsets[j]);
      if (dynamic) {
        const uint32_t neighbour = attachment->end == RopeAttachment::End::Start ? p + 1 : p - 1;
        const Vec3 towards = SafeNormalize(state_.position[neighbour] - world);
        const float reelSpeed = std::max(-rope.Chain().RestChangeSinceStep(), 0.0f) / dt;
        const uint32_t proxy = ProxyOf(*body, world, towards, reelSpeed);
        const rope::RigidProxy& b = state_.bodies[proxy];
        state_.kind[p] = rope::ParticleKind::Body;
        glued_.push_back({&rope, target, p, offsets[j]});
        state_.bodyPoints.push_back({p, proxy, glm::conjugate(b.rotation) * (world - b.center)});
        state_.position[p] = world;
      } else {
        state_.kind[p] = rope::ParticleKind::Pinned;
        state_.pins.push_back({p, j < lastPlaces.size() ? lastPlaces[j] : world, world});
      }
      if (j < lastPlaces.size()) lastPlaces[j] = world;
    }
  }
}

uint32_t RopeSolver::ProxyOf(Rigidbody& body, const Vec3& point, const Vec3& towards, float reelSpeed) {
  for (const BodyEntry& e : bodies_)
    if (e.body == &body) return e.proxy;
  const auto proxy = static_cast<uint32_t>(state_.bodies.size());
  const rope::RigidProxy& measured = state_.bodies.emplace_back(rope::MeasureBody(body));
  bodies_.push_back(
      {&body, proxy, point, glm::conjugate(measured.rotation) * (point - measured.center), towards, reelSpeed});
  return proxy;
}

bool RopeSolver::Ignores(uint32_t rope, const Collider& collider, const Rigidbody* body) const {
  for (const Tied& tied : targets_[rope])
    if (PartOf(collider, body, *tied.object, tied.body)) return true;
  return false;
}

void RopeSolver::FindContacts(float dt) {
  PhysicsWorld& world = PhysicsWorld::Of(GetRuntime());
  const LayerTable& layers = GetRuntime().Layers();
  // The free particles of each rope are asked about in one query.
  for (size_t r = 0; r < ropes_.size(); ++r) {
    const ParticleRope& rope = *ropes_[r];
    if (rope.SolverOffset() < 0) continue;
    const auto first = static_cast<uint32_t>(rope.SolverOffset());
    const auto end = first + static_cast<uint32_t>(rope.ParticleCount());
    spheres_.clear();
    asked_.clear();
    for (uint32_t p = first; p < end; ++p) {
      if (state_.kind[p] != rope::ParticleKind::Free) continue;
      // Far enough to see what the particle can reach this step: its own motion, and a spacing of rope
      // being taken in or pulled taut.
      const float reach = rope.radius + rope.contactOffset + Length(state_.velocity[p]) * dt + rope.spacing;
      spheres_.push_back({state_.position[p], reach});
      asked_.push_back(p);
    }
    if (spheres_.empty()) continue;
    world.SphereContactsOfEach(spheres_, layers.CollisionMask(rope.Object().Layer()), hits_, firstHits_);
    met_.clear();
    for (size_t i = 0; i < asked_.size(); ++i)
      for (size_t h = firstHits_[i]; h < firstHits_[i + 1]; ++h) {
        const SphereContact& hit = hits_[h];
        if (!hit.collider) continue;
        const MetCollider& met = Meet(static_cast<uint32_t>(r), *hit.collider);
        if (met.ignored) continue;
        const Vec3 surfaceVelocity = met.body ? met.body->VelocityAtPoint(hit.point) : Vec3(0.0f);
        state_.contacts.push_back({asked_[i], met.handle, hit.normal, Dot(hit.normal, hit.point), surfaceVelocity,
                                   rope.radius, rope.friction});
      }
  }
}

const RopeSolver::MetCollider& RopeSolver::Meet(uint32_t rope, Collider& collider) {
  // A rope meets few colliders, most of them under many of its particles.
  for (const MetCollider& met : met_)
    if (met.collider == &collider) return met;
  MetCollider& met = met_.emplace_back();
  met.collider = &collider;
  met.body = collider.AttachedRigidbody();
  met.ignored = Ignores(rope, collider, met.body);
  if (!met.ignored) met.handle = HandleOf(collider);
  return met;
}

void RopeSolver::ApplyImpulses(float dt) {
  // One impulse at the attachment point per body: it moves that point as far as the rope moved it, and
  // leaves the turning to the rigid-body step, which knows the floor and the walls the proxy did not see.
  // Two limits keep a body that was held up (pressed against a pole) from being flung once it comes free:
  // the rope never drives the point towards the rope faster than it is reeled plus the catch-up speed, and
  // never changes its speed faster than `maxPullAcceleration`.
  for (const BodyEntry& e : bodies_) {
    const rope::RigidProxy& proxy = state_.bodies[e.proxy];
    const Vec3 before = rope::PointStartVelocity(proxy, e.local);
    Vec3 change = rope::PointSpeedChange(proxy, e.local, dt);
    const float limit = std::max(e.reelSpeed + catchUpSpeed, Dot(before, e.towards));
    const float along = Dot(before + change, e.towards);
    if (along > limit) change -= e.towards * (along - limit);
    const float allowed = maxPullAcceleration * dt;
    if (Length(change) > allowed) change *= allowed / Length(change);
    const Vec3 impulse = rope::ImpulseFor(proxy, e.local, change);
    if (impulse != Vec3(0.0f)) e.body->AddImpulseAtPosition(impulse, e.point);
  }
}

void RopeSolver::Publish(float dt) {
  for (const Ref<ParticleRope>& r : ropes_)
    if (r->SolverOffset() >= 0)
      state_.ReadBack(r->Chain(), static_cast<uint32_t>(r->SolverOffset()));
  const size_t count = state_.position.size();
  positions_.resize(count);
  simplices_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    positions_[i] = Vec4(state_.position[i], 1.0f);
    simplices_[i] = static_cast<int>(i);
  }
  contacts_.clear();
  for (const rope::ContactPlane& c : state_.contacts) {
    const float distance = rope::Separation(state_, c, dt);
    const Vec3 point = state_.position[c.particle] - c.normal * (distance + c.radius);
    contacts_.push_back({distance, static_cast<int>(c.particle), c.collider, point, c.normal});
  }
  RopeEvents::Of(GetRuntime()).Post(*this, [this] {
    FollowBodies();
    OnCollision.Raise(*this, contacts_);
  });
}

void RopeSolver::FollowBodies() {
  // The solver only predicted where the bodies would go (it does not see their floors and walls); after the
  // rigid-body step the particles glued to them sit where the bodies really are.
  for (const Glued& g : glued_) {
    ParticleRope* rope = g.rope.Get();
    SceneObject* target = g.target.Get();
    if (!rope || !target || rope->SolverOffset() < 0) continue;
    const Vec3 at = target->GetTransform().TransformPoint(g.local);
    const size_t inRope = g.particle - static_cast<size_t>(rope->SolverOffset());
    if (inRope < rope->Chain().position.size()) rope->Chain().position[inRope] = at;
    if (g.particle < positions_.size()) positions_[g.particle] = Vec4(at, 1.0f);
  }
}

void RopeSolver::Describe(TypeBuilder<RopeSolver>& type) {
  type.Field("substeps", &RopeSolver::substeps)
      .Field("iterations", &RopeSolver::iterations)
      .Field("gravityScale", &RopeSolver::gravityScale)
      .Field("damping", &RopeSolver::damping)
      .Field("maxSpeed", &RopeSolver::maxSpeed)
      .Field("maxPullAcceleration", &RopeSolver::maxPullAcceleration)
      .Field("catchUpSpeed", &RopeSolver::catchUpSpeed);
}

}  // namespace tl
