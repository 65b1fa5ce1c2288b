/*
 * Turns Bullet's contact manifolds into trigger enter, trigger exit and contact begin callbacks.
 * OnContactAdded stamps a new contact point with the ids of its two colliders, so
 * InstallContactHook has to run before contacts are made. Collect reads those ids back, sorts the
 * pairs it finds and compares them with touching_, the pairs known from the previous Collect. The
 * differences wait in pending_ until Deliver hands them out, which keeps user callbacks out of the
 * manifold walk.
 */
#include "platform/physics/bullet/contact_tracker.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/bullet/world_impl.h"

namespace tl::physics_detail {

namespace {

// The order of the arguments does not matter: (7, 3) and (3, 7) both give 3 in the upper half and
// 7 in the lower. Sorting by key therefore sorts by low id, then high id.
uint64_t PairKey(uint32_t a, uint32_t b) {
  const uint32_t low = std::min(a, b), high = std::max(a, b);
  return (static_cast<uint64_t>(low) << 32) | high;
}
uint32_t LowId(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t HighId(uint64_t key) { return static_cast<uint32_t>(key & 0xFFFFFFFFu); }

const ColliderState* ColliderOf(const btCollisionObjectWrapper* wrapper) {
  // A triangle of a mesh comes wrapped inside its mesh's wrapper: climb to the shape that is ours.
  for (; wrapper; wrapper = wrapper->m_parent)
    if (const void* state = wrapper->getCollisionShape()->getUserPointer()) return static_cast<const ColliderState*>(state);
  return nullptr;
}

const PhysicMaterial kDefaultMaterial;

const PhysicMaterial& MaterialOf(const ColliderState& c) {
  const auto& material = c.component->Material();
  return material ? *material : kDefaultMaterial;
}

// Bullet calls this as it adds a point to a manifold. The values set here replace the ones Bullet
// combined itself: friction 0.6 against 0.2, both averaging, gives 0.5 * (0.6 + 0.2) = 0.4.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                    const btCollisionObjectWrapper* wrapper1, int, int) {
  const ColliderState* a = ColliderOf(wrapper0);
  const ColliderState* b = ColliderOf(wrapper1);
  if (!a || !b) return false;
  // The indices are Bullet's spare per-point slots; from here on they name our colliders.
  point.m_index0 = static_cast<int>(a->id);
  point.m_index1 = static_cast<int>(b->id);
  const PhysicMaterial& ma = MaterialOf(*a);
  const PhysicMaterial& mb = MaterialOf(*b);
  point.m_combinedFriction = CombineSurfaceValues(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  point.m_combinedRestitution =
      CombineSurfaceValues(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

/// The velocity a collider's material had at `point` as the step began.
Vec3 VelocityBeforeStep(const ColliderState& c, const btVector3& point) {
  // No body counts as standing still. Otherwise the spin adds its cross product with the offset
  // from the centre of mass: (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
  if (!c.body) return Vec3(0.0f);
  const BodyState& b = *c.body;
  return FromBt(b.linearBeforeStep + b.angularBeforeStep.cross(point - b.rb->getCenterOfMassPosition()));
}

/// Bullet asks this for each collider of a several-collider body against what it meets.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
  return !ca || !cb || ca->world->LayersCollide(ca->component->Object(), cb->component->Object());
}

}  // namespace

/// The receivers of a collider's callbacks: its own object and, if different, its body's object.
template <class Call>
void ContactTracker::SendTo(Collider& collider, Call&& call) {
  // The second slot stays null when the body sits on the collider's own object, so its components
  // are not called twice. The collider must still have its state_ here; Deliver checks that.
  SceneObject* objects[2] = {&collider.Object(), nullptr};
  if (const BodyState* body = collider.state_->body; body && &body->component->Object() != objects[0])
    objects[1] = &body->component->Object();
  for (SceneObject* object : objects) {
    if (!object) continue;
    // By index: a callback may add components.
    for (size_t i = 0; i < object->Components().size(); ++i) call(*object->Components()[i]);
  }
}

void InstallContactHook() {
  gContactAddedCallback = &OnContactAdded;
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

void ContactTracker::Collect(WorldImpl& world, btDispatcher& dispatcher) {
  seen_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!a->getUserPointer() || !b->getUserPointer()) continue;
    if (!world.PairWanted(*a, *b)) {
      // Bullet skips pairs it no longer needs but leaves their last points behind.
      manifold->clearManifold();
      continue;
    }
    // No real pair has this key: both ids would have to be equal, and c0 == c1 is skipped. A
    // manifold of several-collider bodies can hold points of different pairs, hence the check per
    // point.
    uint64_t lastKey = ~uint64_t{0};
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      const ColliderState* c0 = world.ColliderById(point.m_index0);
      const ColliderState* c1 = world.ColliderById(point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->placedTrigger || c1->placedTrigger;
      // Triggers count real overlap only; solid contacts count from Bullet's first point.
      if (trigger && point.getDistance() >= 0) continue;
      const uint64_t key = PairKey(c0->id, c1->id);
      if (key == lastKey) continue;
      lastKey = key;
      seen_.push_back(Seen{key, trigger, manifold, c0->id < c1->id});
    }
  }
  // Brings a pair's entries from several manifolds together and puts them in the key order of
  // touching_, which the walk below relies on. Being stable, it keeps the manifold order within a
  // pair.
  std::stable_sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });

  std::vector<Touch> now;
  now.reserve(seen_.size());
  std::vector<Pending> starts;
  // Only trigger pairs report an end; a solid pair just drops out. Nothing is queued when one of
  // the two can no longer be found.
  auto exitOf = [&](const Touch& touch) {
    if (!touch.trigger) return;
    const ColliderState* low = world.ColliderById(static_cast<int>(LowId(touch.key)));
    const ColliderState* high = world.ColliderById(static_cast<int>(HighId(touch.key)));
    if (low && high) pending_.push_back(Pending{Kind::Exit, low->component, high->component, {}, Vec3(0.0f)});
  };
  // Merges two key-sorted lists. With 3-7 and 4-9 in touching_ and 4-9 and 5-6 in seen_, 3-7
  // exits, 4-9 continues without an event and 5-6 starts.
  size_t before = 0;
  size_t i = 0;
  while (i < seen_.size()) {
    size_t end = i + 1;
    while (end < seen_.size() && seen_[end].key == seen_[i].key) ++end;
    const Touch touch{seen_[i].key, seen_[i].trigger};
    while (before < touching_.size() && touching_[before].key < touch.key) exitOf(touching_[before++]);
    const bool continuing = before < touching_.size() && touching_[before].key == touch.key;
    if (continuing) {
      ++before;
    } else if (touch.trigger) {
      const ColliderState* low = world.ColliderById(static_cast<int>(LowId(touch.key)));
      const ColliderState* high = world.ColliderById(static_cast<int>(HighId(touch.key)));
      starts.push_back(Pending{Kind::Enter, low->component, high->component, {}, Vec3(0.0f)});
    } else {
      starts.push_back(BeginOf(world, &seen_[i], &seen_[end]));
    }
    // Added in key order, so touching_ is sorted again after the swap.
    now.push_back(touch);
    i = end;
  }
  while (before < touching_.size()) exitOf(touching_[before++]);
  touching_.swap(now);
  // Exits go first, so a collider that leaves one trigger and enters another in a step ends up inside.
  for (Pending& start : starts) pending_.push_back(std::move(start));
}

// Builds one event from the entries first up to, but not including, last, which share a key.
// Normals and velocity are given from the low collider's side.
ContactTracker::Pending ContactTracker::BeginOf(WorldImpl& world, const Seen* first, const Seen* last) {
  const uint32_t lowId = LowId(first->key);
  const ColliderState* low = world.ColliderById(static_cast<int>(lowId));
  const ColliderState* high = world.ColliderById(static_cast<int>(HighId(first->key)));
  Pending begin{Kind::Begin, low->component, high->component, {}, Vec3(0.0f)};
  for (const Seen* s = first; s != last; ++s) {
    for (int p = 0; p < s->manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = s->manifold->getContactPoint(p);
      if (PairKey(static_cast<uint32_t>(point.m_index0), static_cast<uint32_t>(point.m_index1)) != first->key) continue;
      // Bullet's normal points from the second body to the first.
      const bool lowFirst = static_cast<uint32_t>(point.m_index0) == lowId;
      const btVector3 normal = lowFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
      begin.points.push_back(ContactPoint{FromBt(at), FromBt(normal), point.getDistance()});
    }
  }
  if (!begin.points.empty()) {
    // Only the first point is used. A low collider falling at -3 onto one without a body gives -3
    // - 0 = -3, whatever the solver made of it since.
    const btVector3 at = ToBt(begin.points.front().point);
    begin.relativeVelocity = VelocityBeforeStep(*low, at) - VelocityBeforeStep(*high, at);
  }
  return begin;
}

// newIds is indexed by old id. The list is not sorted again, so the new ids have to keep the
// colliders' relative order for the merge in Collect to work.
void ContactTracker::Renumber(const std::vector<uint32_t>& newIds) {
  for (Touch& touch : touching_) touch.key = PairKey(newIds[LowId(touch.key)], newIds[HighId(touch.key)]);
}

// Drops the pairs without queuing an exit. If the collider meets the same partner later, Collect
// takes it for a new pair and reports a start.
void ContactTracker::Forget(uint32_t colliderId) {
  std::erase_if(touching_, [colliderId](const Touch& t) {
    return LowId(t.key) == colliderId || HighId(t.key) == colliderId;
  });
}

void ContactTracker::Deliver() {
  std::vector<Pending> events;
  // Taking the queue first means that events queued during a callback go to a fresh list and
  // cannot disturb this loop.
  events.swap(pending_);
  for (Pending& e : events) {
    Collider* low = e.low.Get();
    Collider* high = e.high.Get();
    // A collider that left the world during an earlier callback gets nothing more.
    if (!low || !high || !low->state_ || !high->state_) continue;
    switch (e.kind) {
      case Kind::Exit:
        SendTo(*low, [high](Component& c) { c.OnTriggerExit(*high); });
        // Tested again because the callbacks just made may have taken the high collider out of the
        // world.
        if (high->state_) SendTo(*high, [low](Component& c) { c.OnTriggerExit(*low); });
        break;
      case Kind::Enter:
        SendTo(*low, [high](Component& c) { c.OnTriggerEnter(*high); });
        if (high->state_) SendTo(*high, [low](Component& c) { c.OnTriggerEnter(*low); });
        break;
      case Kind::Begin: {
        Contact contact{low, high, e.points, e.relativeVelocity};
        SendTo(*low, [&contact](Component& c) { c.OnContactBegin(contact); });
        if (!high->state_) break;
        // The high side sees itself first: a normal of (0, 1, 0) becomes (0, -1, 0) and the
        // velocity changes sign, while positions and distances stay.
        Contact mirrored{high, low, std::move(e.points), -e.relativeVelocity};
        for (ContactPoint& p : mirrored.points) p.normal = -p.normal;
        SendTo(*high, [&mirrored](Component& c) { c.OnContactBegin(mirrored); });
        break;
      }
    }
  }
}

}  // namespace tl::physics_detail
