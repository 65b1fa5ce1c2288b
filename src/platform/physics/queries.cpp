/*
 * Answers ray, sphere and closest-point queries against the colliders. The world is synced first,
 * and the queries that use the broadphase also refresh its boxes, since an outdated box could hide
 * an object before its shape is tested. The broadphase yields Bullet objects; ForEachCollider
 * opens them into colliders and ShapeFrame places each one, so the exact test and the layer mask
 * apply per collider, not per body.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/bullet/world_impl.h"

namespace tl::physics_detail {

namespace {

/// Distance along a unit ray at which it leaves the box, or -1 when it misses the box.
float ExitDistance(const btVector3& origin, const btVector3& direction, const btVector3& low, const btVector3& high) {
  // Cuts the ray's interval down axis by axis. From x = -5 along +x, a box from -1 to 1 gives t0 =
  // 4 and t1 = 6, so the exit is 6. Since enter starts at 0, a box wholly behind the origin is a
  // miss.
  float enter = 0.0f, exit = kMaxFloat;
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to this pair of planes: dividing would blow up, so the origin alone decides,
    // and an origin between them sets no bound.
    if (std::abs(direction[i]) < 1e-12f) {
      if (origin[i] < low[i] || origin[i] > high[i]) return -1.0f;
      continue;
    }
    float t0 = (low[i] - origin[i]) / direction[i];
    float t1 = (high[i] - origin[i]) / direction[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return -1.0f;
  }
  return exit;
}

/// Keeps the nearest hit of one shape.
struct NearestHit final : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  bool normalInWorld = true;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A tie keeps the earlier hit. The returned fraction tells Bullet how far along the ray it
    // still has to look.
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = result.m_hitNormalLocal;
    normalInWorld = normalInWorldSpace;
    return m_closestHitFraction;
  }
};

// The range is tested before the shift, because shifting by a negative count or by 32 and more is
// undefined. Mask 5 holds layers 0 and 2.
bool InMask(const ColliderState& c, uint32_t layerMask) {
  const int layer = c.component->Object().Layer();
  return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

}  // namespace

// A body's object stands for its list of solids, visited one by one with the rigid body as owner;
// another tagged object carries a single collider. An untagged object is skipped.
template <class Visit>
void WorldImpl::ForEachCollider(const btCollisionObject& object, Visit&& visit) {
  const ObjectTag* tag = TagOf(object);
  if (!tag) return;
  if (tag->kind == ObjectTag::Kind::Body) {
    for (ColliderState* c : tag->body->solids) visit(*c, *tag->body->rb);
  } else {
    visit(*tag->collider, *tag->collider->object);
  }
}

// A collider has either an object of its own or a place in a body. In the second case local
// applies first: offset 2 in an unrotated body at x = 10 lands at x = 12.
btTransform WorldImpl::ShapeFrame(const ColliderState& c) const {
  if (c.object) return c.object->getWorldTransform();
  return c.body->ObjectFrame() * c.local;
}

bool WorldImpl::LeafHolds(const btCollisionObject& object) const {
  const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
  // A proxy in this stage sits in the broadphase's fixed tree, and an update would move it to the
  // dynamic one, so the call must not be skipped.
  if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
  // The box btCollisionWorld::updateSingleAabb works out.
  const btCollisionShape& shape = *object.getCollisionShape();
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  btVector3 low, high;
  shape.getAabb(object.getWorldTransform(), low, high);
  low -= threshold;
  high += threshold;
  const btTransform& interpolated = object.getInterpolationWorldTransform();
  // With continuous collision the box also has to cover the interpolated pose. When both
  // transforms are the same bit for bit, the second box would add nothing.
  if (world_->getDispatchInfo().m_useContinuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
      !object.isStaticOrKinematicObject() &&
      std::memcmp(&interpolated, &object.getWorldTransform(), sizeof(btTransform)) != 0) {
    btVector3 low2, high2;
    shape.getAabb(interpolated, low2, high2);
    low.setMin(low2 - threshold);
    high.setMax(high2 + threshold);
  }
  // Written as a negated less-than so that NaN fails too. A diagonal of a million units or more is
  // left to Bullet's own update to deal with.
  if (!object.isStaticObject() && !((high - low).length2() < btScalar(1e12))) return false;
  return proxy->leaf->volume.Contain(btDbvtVolume::FromMM(low, high));
}

void WorldImpl::RefreshAabbs() {
  if (!aabbsStale_) return;
  // What btCollisionWorld::updateAabbs does, less the broadphase calls for a box its leaf already holds:
  // such a call changes neither the tree nor the pairs, only what the next step's update sets again before
  // anything reads it (the box kept beside the leaf, the proxy's place in its stage list).
  const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* object = objects[i];
    if (object->isActive() && !LeafHolds(*object)) world_->updateSingleAabb(object);
  }
  aabbsStale_ = false;
}

bool WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        bool hitTriggers, RaycastHit& out) {
  const float length = Length(direction);
  // The negated comparisons also refuse NaN.
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
  Sync();
  RefreshAabbs();
  const btVector3 from = ToBt(origin);
  const btVector3 unit = ToBt(direction / length);
  // Clip the ray to the world's bounds, so an endless ray keeps the precision of its hit point.
  btVector3 low, high;
  broadphase_->getBroadphaseAabb(low, high);
  const btVector3 slack(1, 1, 1);
  const float exit = ExitDistance(from, unit, low - slack, high + slack);
  if (exit <= 0.0f) return false;
  // Hit fractions below are parts of this length, not of maxDistance: with a limit of 1000000 and
  // an exit at 50, the ray is 50 long.
  const float reach = std::min(maxDistance, exit);
  const btVector3 to = from + unit * reach;

  struct Collector final : btBroadphaseRayCallback {
    WorldImpl* world;
    btTransform fromFrame, toFrame;
    uint32_t mask;
    bool triggers;
    float reach;
    btScalar best = 1;
    btVector3 normal{0, 0, 0};
    ColliderState* hit = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
      const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
      world->ForEachCollider(object, [this](ColliderState& c, btCollisionObject& owner) {
        if (!InMask(c, mask) || (c.placedTrigger && !triggers)) return;
        const btTransform frame = world->ShapeFrame(c);
        NearestHit nearest;
        // Starting from the best hit so far lets only a nearer one through, across colliders and
        // objects.
        nearest.m_closestHitFraction = best;
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, &owner, c.built.shape.get(), frame, nearest);
        if (!nearest.hasHit() || nearest.m_closestHitFraction >= best) return;
        // A ray that starts inside a shape does not hit it.
        if (nearest.m_closestHitFraction <= 0 && c.built.shape->isConvex() &&
            NearestSurface(*c.built.shape, frame, fromFrame.getOrigin(), 0).distance < 0)
          return;
        best = nearest.m_closestHitFraction;
        normal = nearest.normalInWorld ? nearest.normal : frame.getBasis() * nearest.normal;
        hit = &c;
      });
      // The limit is a distance along the unit ray, so the fraction is scaled back: 0.25 of a
      // reach of 40 is 10.
      m_lambda_max = best * reach;
      return true;
    }
  } collector;
  collector.world = this;
  collector.fromFrame = btTransform(btQuaternion::getIdentity(), from);
  collector.toFrame = btTransform(btQuaternion::getIdentity(), to);
  collector.mask = layerMask;
  collector.triggers = hitTriggers;
  collector.reach = reach;
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse instead of a division by zero.
    collector.m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
    collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0 ? 1 : 0;
  }
  collector.m_lambda_max = reach;
  broadphase_->rayTest(from, to, collector);
  if (!collector.hit) return false;
  out.distance = collector.best * reach;
  out.point = FromBt(from + unit * out.distance);
  out.normal = SafeNormalize(FromBt(collector.normal));
  out.collider = collector.hit->component;
  return true;
}

void WorldImpl::SphereContacts(const Vec3& center, float radius, uint32_t layerMask, std::vector<SphereContact>& out) {
  // Also refuses NaN, and leaves out untouched.
  if (!(radius > 0.0f)) return;
  const QuerySphere sphere{center, radius};
  SphereContacts(std::span(&sphere, 1), layerMask, out, nullptr);
}

void WorldImpl::SphereContacts(std::span<const QuerySphere> spheres, uint32_t layerMask, std::vector<SphereContact>& out,
                               std::vector<size_t>* firsts) {
  Sync();
  RefreshAabbs();
  // One walk of the broadphase over a box round every sphere gathers the leaves in the order the walk over
  // one sphere's box would meet them (the order is the tree's); each sphere keeps those its box touches.
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  // The box starts inside out. If no sphere has a positive radius it stays so, and the test before
  // aabbTest skips the walk.
  btVector3 high = -low;
  for (const QuerySphere& sphere : spheres) {
    if (!(sphere.radius > 0.0f)) continue;
    const btVector3 reach(sphere.radius, sphere.radius, sphere.radius);
    low.setMin(ToBt(sphere.center) - reach);
    high.setMax(ToBt(sphere.center) + reach);
  }
  struct Gather final : btBroadphaseAabbCallback {
    std::vector<const btDbvtProxy*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      found->push_back(static_cast<const btDbvtProxy*>(proxy));
      return true;
    }
  } gather;
  candidates_.clear();
  gather.found = &candidates_;
  if (low.x() <= high.x()) broadphase_->aabbTest(low, high, gather);

  // Each candidate's colliders on the mask, with their placement and box, worked out once for all the
  // spheres, in the order the walk met them.
  candidateShapes_.clear();
  for (const btDbvtProxy* proxy : candidates_) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ForEachCollider(object, [&](ColliderState& c, btCollisionObject&) {
      if (c.placedTrigger || !InMask(c, layerMask)) return;
      CandidateShape& shape = candidateShapes_.emplace_back();
      shape.leaf = &proxy->leaf->volume;
      shape.collider = &c;
      shape.frame = ShapeFrame(c);
      c.built.shape->getAabb(shape.frame, shape.low, shape.high);
    });
  }

  for (const QuerySphere& sphere : spheres) {
    // Pushed before the radius test, so a skipped sphere still has its entry, with an empty range.
    if (firsts) firsts->push_back(out.size());
    if (!(sphere.radius > 0.0f)) continue;
    const btVector3 center = ToBt(sphere.center);
    const btScalar radius = sphere.radius;
    const btVector3 reach(radius, radius, radius);
    const btVector3 sphereLow = center - reach;
    const btVector3 sphereHigh = center + reach;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(sphereLow, sphereHigh);
    for (const CandidateShape& shape : candidateShapes_) {
      // The leaf test repeats for this sphere what the shared walk did for the box round them all;
      // without it a sphere could meet leaves its own walk would have passed by. The shape's own
      // box then spares the costlier surface test.
      if (!Intersect(*shape.leaf, bounds) || !TestAabbAgainstAabb2(sphereLow, sphereHigh, shape.low, shape.high))
        continue;
      const ColliderState& c = *shape.collider;
      const SurfacePoint s = NearestSurface(*c.built.shape, shape.frame, center, radius);
      // Touching exactly is not a contact, which keeps depth above zero. With radius 0.5, a
      // distance of 0.3 gives depth 0.2, and a centre 0.1 inside (-0.1) gives 0.6.
      if (!s.found || s.distance >= radius) continue;
      out.push_back(SphereContact{c.component, FromBt(s.point), FromBt(s.normal), radius - s.distance});
    }
  }
  if (firsts) firsts->push_back(out.size());
}

Vec3 WorldImpl::ClosestPoint(Collider& collider, const Vec3& position) {
  Sync();
  const ColliderState* c = collider.state_;
  // A collider that is not placed in the world has no surface to offer, so the position itself is
  // the answer.
  if (!c || !c->placed) return position;
  const SurfacePoint s = NearestSurface(*c->built.shape, ShapeFrame(*c), ToBt(position), BT_LARGE_FLOAT);
  // A position inside a convex shape is its own closest point. For a shape that is not convex the
  // surface point is returned even at a negative distance.
  if (!s.found || (s.distance < 0 && c->built.shape->isConvex())) return position;
  return FromBt(s.point);
}

}  // namespace tl::physics_detail
