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

/// Whether `collider` is part of what `target` stands for: the object itself, its children, the objects
/// it hangs under, or the same rigid body.
bool PartOf(const Collider& collider, const SceneObject& target) {
  const SceneObject& owner = collider.Object();
  if (&owner == &target || owner.IsDescendantOf(target) || target.IsDescendantOf(owner)) return true;
  const Rigidbody* body = collider.AttachedRigidbody();
  return body && body == target.GetComponentInParent<Rigidbody>();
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
  if (hooked_) return;
  stepHook_ = PhysicsWorld::Of(GetRuntime()).AddStepHook([this](float dt) { Step(dt); });
  hooked_ = true;
}

void RopeSolver::OnDisable() {
  if (!hooked_) return;
  if (auto* world = GetRuntime().FindSystem<PhysicsWorld>()) world->RemoveStepHook(stepHook_);
  hooked_ = false;
}

void RopeSolver::Step(float dt) {
  std::erase_if(ropes_, [](const Ref<ParticleRope>& r) { return !r; });
  if (dt <= 0.0f) return;
  Gather();
  FindContacts(dt);
  rope::Step(state_, settings_, dt);
  ApplyImpulses(dt);
  Publish(dt);
}

void RopeSolver::Gather() {
  state_.Clear();
  bodies_.clear();
  particleRope_.clear();
  settings_.substeps = std::max(substeps, 1);
  settings_.iterations = std::max(iterations, 1);
  settings_.gravity = PhysicsWorld::Of(GetRuntime()).Gravity() * gravityScale;
  settings_.damping = damping;
  settings_.maxSpeed = maxSpeed;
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
    particleRope_.resize(state_.position.size(), static_cast<uint32_t>(r));
    GatherAttachment(rope, first);
  }
}

void RopeSolver::GatherAttachment(ParticleRope& rope, uint32_t first) {
  for (RopeAttachment* attachment : rope.Object().GetComponents<RopeAttachment>()) {
    SceneObject* target = attachment->Target();
    if (!target || !attachment->IsActiveAndEnabled()) continue;
    if (!attachment->Bound() || attachment->LocalOffsets().size() != std::min(attachment->GroupSize(), rope.ParticleCount()))
      attachment->Bind(rope);
    Rigidbody* body = target->GetComponentInParent<Rigidbody>();
    const bool dynamic = IsDynamic(body);
    const auto& offsets = attachment->LocalOffsets();
    auto& lastPlaces = attachment->LastPlaces();
    const size_t group = attachment->FirstParticle(rope);
    for (size_t j = 0; j < offsets.size(); ++j) {
      const auto p = first + static_cast<uint32_t>(group + j);
      const Vec3 world = target->GetTransform().TransformPoint(offsets[j]);
      if (dynamic) {
        const uint32_t proxy = ProxyOf(*body, world);
        const rope::RigidProxy& b = state_.bodies[proxy];
        state_.kind[p] = rope::ParticleKind::Body;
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

uint32_t RopeSolver::ProxyOf(Rigidbody& body, const Vec3& point) {
  for (const BodyEntry& e : bodies_)
    if (e.body == &body) return e.proxy;
  const auto proxy = static_cast<uint32_t>(state_.bodies.size());
  state_.bodies.push_back(rope::MeasureBody(body));
  bodies_.push_back({&body, proxy, point});
  return proxy;
}

bool RopeSolver::Ignores(const ParticleRope& rope, const Collider& collider) const {
  for (RopeAttachment* attachment : rope.Object().GetComponents<RopeAttachment>())
    if (SceneObject* target = attachment->Target(); target && PartOf(collider, *target)) return true;
  return false;
}

void RopeSolver::FindContacts(float dt) {
  PhysicsWorld& world = PhysicsWorld::Of(GetRuntime());
  const LayerTable& layers = GetRuntime().Layers();
  std::vector<SphereContact> hits;
  for (uint32_t p = 0; p < state_.position.size(); ++p) {
    if (state_.kind[p] != rope::ParticleKind::Free) continue;
    const ParticleRope& rope = *ropes_[particleRope_[p]];
    const float reach = rope.radius + std::max(rope.contactOffset, Length(state_.velocity[p]) * dt);
    hits.clear();
    world.SphereContacts(state_.position[p], reach, layers.CollisionMask(rope.Object().Layer()), hits);
    for (const SphereContact& hit : hits) {
      if (!hit.collider || Ignores(rope, *hit.collider)) continue;
      const Rigidbody* body = hit.collider->AttachedRigidbody();
      const Vec3 surfaceVelocity = body ? body->VelocityAtPoint(hit.point) : Vec3(0.0f);
      state_.contacts.push_back({p, HandleOf(*hit.collider), hit.normal, Dot(hit.normal, hit.point), surfaceVelocity,
                                 rope.radius, rope.friction});
    }
  }
}

void RopeSolver::ApplyImpulses(float dt) {
  for (const BodyEntry& e : bodies_) {
    const Vec3 impulse = rope::ImpulseOf(state_.bodies[e.proxy], dt);
    if (Length(impulse) > 0.0f) e.body->AddImpulseAtPosition(impulse, e.point);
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
  RopeEvents::Of(GetRuntime()).Post(*this, [this] { OnCollision.Raise(*this, contacts_); });
}

void RopeSolver::Describe(TypeBuilder<RopeSolver>& type) {
  type.Field("substeps", &RopeSolver::substeps)
      .Field("iterations", &RopeSolver::iterations)
      .Field("gravityScale", &RopeSolver::gravityScale)
      .Field("damping", &RopeSolver::damping)
      .Field("maxSpeed", &RopeSolver::maxSpeed);
}

}  // namespace tl
