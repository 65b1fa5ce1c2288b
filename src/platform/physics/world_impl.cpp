#include "platform/physics/bullet/world_impl.h"

#include <algorithm>

#include "platform/core/log.h"

namespace tl::physics_detail {

// Which pairs Bullet looks at. Two static colliders never meet, nor a body with its own colliders (broadphase
// filter). Each step the dispatcher then asks PairWanted: the layer matrix must let the two layers collide;
// a pair with a trigger needs at least one side on a body (kinematic counts); two solid colliders need at
// least one dynamic body. Bodies joined without enableCollision are kept apart by Bullet itself. The colliders
// of a body with several of them are held to the layer matrix one by one (see the contact hooks).
class WorldImpl::Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const WorldImpl& world) : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && world_.PairWanted(*a, *b);
  }

 private:
  const WorldImpl& world_;
};

class WorldImpl::PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ObjectTag* a = TagOf(*static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectTag* b = TagOf(*static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b)
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!a->body && !b->body) return false;
    return a->body != b->body;
  }
};

WorldImpl::WorldImpl(Runtime& runtime) : runtime_(runtime) {
  InstallContactHook();
  pairFilter_ = std::make_unique<PairFilter>();
  MakeBullet(btVector3(0, -9.81f, 0));
}

void WorldImpl::MakeBullet(const btVector3& gravity) {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  // The configuration holds only the pools contacts are made from, empty again once the world is gone:
  // making it clears megabytes, so a level build that starts the world over keeps it.
  if (!config_) config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(gravity);
  // Static colliders are refreshed by hand when they move.
  world_->setForceUpdateAllAabbs(false);
}

namespace {
// Moves the states down over the empty slots, keeping their order; gives each its new id and returns the new
// id of every old one.
template <class State>
std::vector<uint32_t> CloseGaps(std::vector<std::unique_ptr<State>>& slots) {
  std::vector<uint32_t> newIds(slots.size(), 0);
  uint32_t next = 0;
  for (size_t old = 0; old < slots.size(); ++old) {
    if (!slots[old]) continue;
    newIds[old] = next;
    slots[old]->id = next;
    if (next != old) slots[next] = std::move(slots[old]);
    ++next;
  }
  slots.resize(next);
  return newIds;
}
}  // namespace

void WorldImpl::StartOver() {
  for (auto& j : joints_) {
    DropConstraint(*j);
    j->dirty = true;
  }
  for (auto& c : colliders_)
    if (c) Unplace(*c);
  for (auto& b : bodies_)
    if (b && b->inWorld) {
      world_->removeRigidBody(b->rb.get());
      b->inWorld = false;
    }
  contacts_.Renumber(CloseGaps(colliders_));
  CloseGaps(bodies_);
  MakeBullet(world_->getGravity());
  structureDirty_ = true;
}

WorldImpl::~WorldImpl() {
  for (auto& j : joints_)
    if (j) {
      DropConstraint(*j);
      j->component->state_ = nullptr;
    }
  for (auto& c : colliders_)
    if (c) {
      Unplace(*c);
      c->component->state_ = nullptr;
    }
  for (auto& b : bodies_)
    if (b) {
      if (b->inWorld) world_->removeRigidBody(b->rb.get());
      b->component->state_ = nullptr;
    }
  for (auto& [object, watch] : watches_) watch->object->GetTransform().SetListener(nullptr);
}

void WorldImpl::SetGravity(const Vec3& gravity) {
  world_->setGravity(ToBt(gravity));
  for (auto& b : bodies_)
    if (b) b->settingsDirty = true;
  structureDirty_ = true;
}

// --- Components -----------------------------------------------------------------------------------

namespace {
template <class State>
uint32_t FreeSlot(std::vector<std::unique_ptr<State>>& slots) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (!slots[i]) return static_cast<uint32_t>(i);
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}
}  // namespace

void WorldImpl::AddCollider(Collider& collider) {
  if (collider.state_) return;
  const uint32_t id = FreeSlot(colliders_);
  auto state = std::make_unique<ColliderState>();
  state->world = this;
  state->component = &collider;
  state->id = id;
  collider.state_ = state.get();
  Watch(collider.Object()).colliders.push_back(state.get());
  colliders_[id] = std::move(state);
  structureDirty_ = true;
}

void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state) return;
  Unplace(*state);
  contacts_.Forget(state->id);
  std::erase(reshaped_, state);
  collider.state_ = nullptr;
  std::erase(Watch(collider.Object()).colliders, state);
  Unwatch(collider.Object());
  colliders_[state->id].reset();
  structureDirty_ = true;
}

void WorldImpl::ColliderChanged(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state) return;
  state->shapeDirty = true;
  // A static collider in the world is refreshed on its own (a ground rebuilt every step as its holes move);
  // anything else changes the structure.
  if (state->placed && !state->body) reshaped_.push_back(state);
  else structureDirty_ = true;
}

void WorldImpl::AddBody(Rigidbody& body) {
  if (body.state_) return;
  const uint32_t id = FreeSlot(bodies_);
  auto state = std::make_unique<BodyState>();
  BodyState& b = *state;
  b.world = this;
  b.component = &body;
  b.id = id;
  b.serial = nextSerial_++;
  b.tag = ObjectTag{ObjectTag::Kind::Body, false, &b, nullptr, nullptr};
  const Transform& t = body.GetTransform();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass_, 1e-6f), nullptr, &b.empty, btVector3(1, 1, 1));
  info.m_startWorldTransform = Frame(t.Position(), t.Rotation());
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.tag);
  b.rb->forceActivationState(DISABLE_DEACTIVATION);
  auto [slot, added] = bodyByObject_.emplace(&body.Object(), &b);
  if (!added)
    log::Warning("Object " + body.Object().Name() + " has more than one Rigidbody; only the first one moves it.");
  body.state_ = &b;
  Watch(body.Object()).bodies.push_back(&b);
  bodies_[id] = std::move(state);
  ++bodyEpoch_;
  structureDirty_ = true;
}

void WorldImpl::RemoveBody(Rigidbody& body) {
  BodyState* b = body.state_;
  if (!b) return;
  DropConstraintsOf(*b);
  for (auto& c : colliders_) {
    if (!c || c->body != b) continue;
    Unplace(*c);
    c->body = nullptr;
  }
  if (b->inWorld) world_->removeRigidBody(b->rb.get());
  if (auto it = bodyByObject_.find(&body.Object()); it != bodyByObject_.end() && it->second == b)
    bodyByObject_.erase(it);
  std::erase(writeOrder_, b);
  std::erase(Watch(body.Object()).bodies, b);
  Unwatch(body.Object());
  body.state_ = nullptr;
  bodies_[b->id].reset();
  ++bodyEpoch_;
  structureDirty_ = true;
}

void WorldImpl::BodyChanged(Rigidbody& body) {
  if (!body.state_) return;
  body.state_->settingsDirty = true;
  structureDirty_ = true;
}

void WorldImpl::AddJoint(Joint& joint) {
  if (joint.state_) return;
  auto state = std::make_unique<JointState>();
  state->world = this;
  state->component = &joint;
  joint.state_ = state.get();
  joints_.push_back(std::move(state));
  structureDirty_ = true;
}

void WorldImpl::RemoveJoint(Joint& joint) {
  JointState* state = joint.state_;
  if (!state) return;
  DropConstraint(*state);
  joint.state_ = nullptr;
  std::erase_if(joints_, [state](const std::unique_ptr<JointState>& j) { return j.get() == state; });
}

void WorldImpl::JointChanged(Joint& joint) {
  if (!joint.state_) return;
  joint.state_->dirty = true;
  structureDirty_ = true;
}

// --- Moved objects --------------------------------------------------------------------------------

void ObjectWatch::PlacementChanged() {
  if (queued) return;
  queued = true;
  world->moved_.push_back(this);
}

ObjectWatch& WorldImpl::Watch(SceneObject& object) {
  std::unique_ptr<ObjectWatch>& watch = watches_[&object];
  if (!watch) {
    watch = std::make_unique<ObjectWatch>();
    watch->world = this;
    watch->object = &object;
    object.GetTransform().SetListener(watch.get());
  }
  return *watch;
}

void WorldImpl::Unwatch(SceneObject& object) {
  const auto found = watches_.find(&object);
  if (found == watches_.end() || !found->second->Empty()) return;
  object.GetTransform().SetListener(nullptr);
  std::erase(moved_, found->second.get());
  watches_.erase(found);
}

void WorldImpl::ForgetMoved() {
  for (ObjectWatch* watch : moved_) watch->queued = false;
  moved_.clear();
}

// --- Pairs ----------------------------------------------------------------------------------------

bool WorldImpl::PairWanted(const btCollisionObject& a, const btCollisionObject& b) const {
  const ObjectTag* ta = TagOf(a);
  const ObjectTag* tb = TagOf(b);
  if (!ta || !tb) return true;
  if (ta->body && ta->body == tb->body) return false;
  const bool kinds = ta->trigger || tb->trigger ? ta->body || tb->body
                                                : (ta->body && !ta->body->kinematic) || (tb->body && !tb->body->kinematic);
  return kinds && (!ta->layerOwner || !tb->layerOwner || LayersCollide(*ta->layerOwner, *tb->layerOwner));
}

void WorldImpl::DropContactsOf(btCollisionObject& object) {
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
}

void WorldImpl::DropContactsBetween(btCollisionObject& a, btCollisionObject& b) {
  btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
  if (btBroadphasePair* pair = pairs->findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle()))
    pairs->cleanOverlappingPair(*pair, dispatcher_.get());
}

// --- The step -------------------------------------------------------------------------------------

size_t WorldImpl::AddStepHook(std::function<void(float)> hook) {
  const size_t id = nextHookId_++;
  hooks_.push_back(Hook{id, std::move(hook), false});
  return id;
}

void WorldImpl::RemoveStepHook(size_t id) {
  // A hook may remove itself (or another) while hooks run: mark it and drop it afterwards.
  for (Hook& hook : hooks_)
    if (hook.id == id) hook.removed = true;
  if (!runningHooks_) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void WorldImpl::Step(float step) {
  if (step != settingsStep_) {
    // Drag is converted for the step length.
    settingsStep_ = step;
    for (auto& b : bodies_)
      if (b) b->settingsDirty = true;
    structureDirty_ = true;
  }
  Sync();
  runningHooks_ = true;
  const size_t count = hooks_.size();  // hooks added while running wait for the next step
  for (size_t i = 0; i < count; ++i)
    if (!hooks_[i].removed) hooks_[i].run(step);
  runningHooks_ = false;
  std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
  Sync();
  for (auto& b : bodies_)
    if (b) {
      b->linearBeforeStep = b->rb->getLinearVelocity();
      b->angularBeforeStep = b->rb->getAngularVelocity();
    }
  world_->stepSimulation(step, 0, step);
  WriteBack();
  contacts_.Collect(*this, *dispatcher_);
  aabbsStale_ = true;
}

void WorldImpl::DeliverCallbacks() { contacts_.Deliver(); }

}  // namespace tl::physics_detail
