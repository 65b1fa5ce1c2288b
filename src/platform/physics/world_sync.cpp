#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/bullet/world_impl.h"

namespace tl::physics_detail {

namespace {

/// The object's scale in the world, as the product of its and its ancestors' local scales (free of the
/// rounding a matrix would add as bodies turn).
Vec3 WorldScale(const SceneObject& object) {
  Vec3 scale(1.0f);
  for (const SceneObject* o = &object; o; o = o->Parent()) scale *= glm::abs(o->GetTransform().LocalScale());
  return scale;
}

/// The frame of a collider centred at `center` on `object`, in the frame of the body's object `bodyObject`
/// (an ancestor or the object itself), from local placements only so it stays exact while the body moves.
btTransform FrameInBody(const SceneObject& object, const SceneObject& bodyObject, const Vec3& center) {
  Vec3 position = center;
  Quat rotation = kIdentity;
  for (const SceneObject* o = &object; o != &bodyObject; o = o->Parent()) {
    const Transform& t = o->GetTransform();
    position = t.LocalRotation() * (t.LocalScale() * position) + t.LocalPosition();
    rotation = t.LocalRotation() * rotation;
  }
  return Frame(position * WorldScale(bodyObject), rotation);
}

btTransform StaticFrame(const SceneObject& object, const Vec3& center) {
  const Transform& t = object.GetTransform();
  return Frame(t.TransformPoint(center), t.Rotation());
}

bool SameAncestry(const std::vector<const SceneObject*>& ancestry, const SceneObject& object) {
  size_t i = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent(), ++i)
    if (i == ancestry.size() || ancestry[i] != o) return false;
  return i == ancestry.size();
}

void FillAncestry(std::vector<const SceneObject*>& ancestry, const SceneObject& object) {
  ancestry.clear();
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ancestry.push_back(o);
}

/// Bullet's damping is the fraction of velocity lost per second, applied as (1 - d)^dt; ours is a drag that
/// takes drag × dt of the velocity each step.
btScalar BulletDamping(float drag, float step) {
  if (drag <= 0.0f || step <= 0.0f) return 0;
  const float kept = std::max(0.0f, 1.0f - drag * step);
  return kept == 0.0f ? 1.0f : 1.0f - std::pow(kept, 1.0f / step);
}

/// The shortest rotation turning unit vector `from` onto unit vector `to`.
Quat RotationOnto(const Vec3& from, const Vec3& to) {
  const float d = Dot(from, to);
  if (d > 0.999999f) return kIdentity;
  if (d < -0.999999f) {
    const Vec3 side = std::abs(from.x) < 0.9f ? axis::kRight : axis::kUp;
    return AngleAxis(180.0f, SafeNormalize(Cross(from, side)));
  }
  const Vec3 c = Cross(from, to);
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

int Depth(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

}  // namespace

void WorldImpl::Sync() {
  if (!structureDirty_ && !reshaped_.empty()) SyncReshaped();
  if (!structureDirty_) SyncMoved();
  if (!structureDirty_) return;
  for (auto& c : colliders_)
    if (c) RefreshCollider(*c);
  for (auto& b : bodies_)
    if (b && (b->shapeDirty || !b->inWorld)) RebuildBody(*b);
  for (auto& b : bodies_)
    if (b && b->settingsDirty) ApplySettings(*b);
  OrderBodies();
  SyncPoses();
  RefreshJoints();
  structureDirty_ = false;
  ForgetMoved();
  reshaped_.clear();
  aabbsStale_ = true;
}

void WorldImpl::SyncReshaped() {
  // In the whole sync's order, which Bullet's broadphase sees: every collider to refresh by id, then the
  // moved static colliders' poses by id, then the moved bodies' poses.
  std::vector<ColliderState*>& refresh = reshaped_;
  for (ObjectWatch* watch : moved_) refresh.insert(refresh.end(), watch->colliders.begin(), watch->colliders.end());
  std::sort(refresh.begin(), refresh.end(), [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
  refresh.erase(std::unique(refresh.begin(), refresh.end()), refresh.end());
  for (ColliderState* c : refresh) {
    RefreshCollider(*c);
    // A collider that joined a body changes the body's shape: the whole sync rebuilds it.
    if (c->body && c->body->shapeDirty) structureDirty_ = true;
  }
  if (!structureDirty_) {
    for (ColliderState* c : refresh)
      if (!c->body && c->object) SyncStaticPose(*c);
    for (ObjectWatch* watch : moved_)
      for (BodyState* b : watch->bodies) SyncBodyPose(*b);
    ForgetMoved();
  }
  reshaped_.clear();
  aabbsStale_ = true;
}

void WorldImpl::SyncMoved() {
  if (moved_.empty()) return;
  // Refreshing moves nothing, so the list stays as it is while it is walked.
  for (ObjectWatch* watch : moved_) {
    watch->queued = false;
    for (ColliderState* c : watch->colliders) {
      RefreshCollider(*c);
      // A solid collider that moved on its body changes the body's shape: the whole sync rebuilds it.
      if (c->body && c->body->shapeDirty) structureDirty_ = true;
      if (!c->body && c->object) SyncStaticPose(*c);
    }
    for (BodyState* b : watch->bodies) SyncBodyPose(*b);
  }
  moved_.clear();
  aabbsStale_ = true;
}

BodyState* WorldImpl::NearestBody(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
  return nullptr;
}

void WorldImpl::RefreshCollider(ColliderState& c) {
  const SceneObject& object = c.component->Object();
  if (c.placed && c.placedTrigger != c.component->IsTrigger()) {
    // A trigger that turns solid (or back) starts its pairs over without exits.
    Unplace(c);
    contacts_.Forget(c.id);
  }
  if (c.bodyEpoch != bodyEpoch_ || !SameAncestry(c.ancestry, object)) {
    FillAncestry(c.ancestry, object);
    c.bodyEpoch = bodyEpoch_;
    BodyState* body = NearestBody(object);
    if (body != c.body) {
      Unplace(c);
      c.body = body;
    }
  }

  ColliderShape geometry;
  if (c.shapeDirty) {
    geometry = c.component->Shape();
    c.concaveMesh = geometry.kind == ColliderShape::Kind::Mesh && !geometry.convex;
  }
  const bool hull = c.concaveMesh && c.body && !c.body->component->IsKinematic();
  const Vec3 scale = WorldScale(object);
  if (c.shapeDirty || scale != c.builtScale || hull != c.builtHull) {
    if (!c.shapeDirty) geometry = c.component->Shape();
    BuiltShape built = BuildShape(geometry, scale, hull);
    if (built.shape) built.shape->setUserPointer(&c);
    c.center = geometry.kind == ColliderShape::Kind::Mesh ? Vec3(0.0f) : geometry.center;
    // A static collider given a shape of the same kind keeps its object: its pairs keep their contacts and
    // the impulses that hold resting bodies still (a ground rebuilt every step as its holes move). Anything
    // else leaves the world and comes back with the new shape.
    const bool inPlace = c.placed && c.object && !c.body && built.shape &&
                         built.shape->getShapeType() == c.object->getCollisionShape()->getShapeType();
    if (inPlace) {
      c.object->setCollisionShape(built.shape.get());
      const btTransform frame = StaticFrame(object, c.center);
      c.object->setWorldTransform(frame);
      c.object->setInterpolationWorldTransform(frame);
      c.syncedWorld = object.GetTransform().LocalToWorld();
      world_->updateSingleAabb(c.object.get());
    } else {
      Unplace(c);
    }
    c.built = std::move(built);
    c.builtScale = scale;
    c.builtHull = hull;
    c.shapeDirty = false;
    if (hull) {
      c.hullWarning.Warning("MeshCollider on " + object.Name() +
                   " is a triangle mesh on a dynamic Rigidbody; it collides as its convex hull.");
    }
  }

  if (c.body) {
    const btTransform local = FrameInBody(object, c.body->component->Object(), c.center);
    if (!(local == c.local)) {
      c.local = local;
      if (c.placed && !c.placedTrigger) {
        c.body->shapeDirty = true;
      }
    }
  }
  if (!c.placed && c.built.shape) Place(c);
}

void WorldImpl::Place(ColliderState& c) {
  c.placedTrigger = c.component->IsTrigger();
  c.placed = true;
  if (c.body && !c.placedTrigger) {
    auto at = std::lower_bound(c.body->solids.begin(), c.body->solids.end(), &c,
                               [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    c.body->solids.insert(at, &c);
    c.body->shapeDirty = true;
    return;
  }
  const SceneObject& object = c.component->Object();
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.built.shape.get());
  c.tag = ObjectTag{c.body ? ObjectTag::Kind::BodyTrigger : ObjectTag::Kind::Static, c.placedTrigger, c.body, &c,
                    &object};
  c.object->setUserPointer(&c.tag);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.placedTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  btTransform frame;
  if (c.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    const Transform& t = c.body->component->GetTransform();
    frame = Frame(t.Position(), t.Rotation()) * c.local;
    c.body->triggers.push_back(&c);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    frame = StaticFrame(object, c.center);
    c.syncedWorld = object.GetTransform().LocalToWorld();
  }
  c.object->setCollisionFlags(flags);
  c.object->setWorldTransform(frame);
  c.object->setInterpolationWorldTransform(frame);
  world_->addCollisionObject(c.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  // Static objects sleep (they never need waking); a body's triggers stay awake to be tested.
  c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void WorldImpl::Unplace(ColliderState& c) {
  if (!c.placed) return;
  c.placed = false;
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (!c.body) return;
  BodyState& b = *c.body;
  if (c.placedTrigger) {
    std::erase(b.triggers, &c);
    return;
  }
  std::erase(b.solids, &c);
  // The body's shape may hold this collider's shape: take it away now, rebuild at the next sync.
  if (b.inWorld) DropContactsOf(*b.rb);
  b.rb->setCollisionShape(&b.empty);
  b.compound.reset();
  b.shapeDirty = true;
  structureDirty_ = true;
}

void WorldImpl::RebuildBody(BodyState& b) {
  if (b.inWorld) DropContactsOf(*b.rb);
  b.rb->setCollisionShape(&b.empty);
  b.compound.reset();
  btCollisionShape* shape = &b.empty;
  btVector3 inertia(0.1f, 0.1f, 0.1f);  // no collider: a ball half a unit across
  b.principal.setIdentity();
  if (b.solids.size() == 1) {
    // One collider: the body's frame is the collider's, no compound needed.
    shape = b.solids[0]->built.shape.get();
    b.principal = b.solids[0]->local;
    shape->calculateLocalInertia(1, inertia);
  } else if (b.solids.size() > 1) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    std::vector<btScalar> masses;
    float volume = 0.0f;
    for (const ColliderState* c : b.solids) volume += c->built.volume;
    for (const ColliderState* c : b.solids) {
      b.compound->addChildShape(c->local, c->built.shape.get());
      masses.push_back(volume > 0.0f ? c->built.volume / volume : 1.0f / static_cast<float>(b.solids.size()));
    }
    b.compound->calculatePrincipalAxisTransform(masses.data(), b.principal, inertia);
    const btTransform toPrincipal = b.principal.inverse();
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
      b.compound->updateChildTransform(i, toPrincipal * b.solids[static_cast<size_t>(i)]->local, false);
    b.compound->recalculateLocalAabb();
    shape = b.compound.get();
  }
  b.tag.layerOwner = b.solids.size() == 1 ? &b.solids[0]->component->Object() : nullptr;
  b.unitInertia = inertia;
  b.toObject = b.principal.inverse();
  b.principalIsIdentity = b.principal == btTransform::getIdentity();
  b.rb->setCollisionShape(shape);

  const Transform& t = b.component->GetTransform();
  const btTransform frame = Frame(t.Position(), t.Rotation()) * b.principal;
  b.rb->setCenterOfMassTransform(frame);
  b.syncedPosition = t.Position();
  b.syncedRotation = t.Rotation();
  b.shapeDirty = false;
  ApplySettings(b);
  if (!b.inWorld) {
    world_->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
  } else {
    world_->updateSingleAabb(b.rb.get());
  }
  // Joint frames are in the centre-of-mass frame, which may have moved.
  DropConstraintsOf(b);
}

void WorldImpl::ApplySettings(BodyState& b) {
  const Rigidbody& r = *b.component;
  btRigidBody& rb = *b.rb;
  const bool kinematic = r.IsKinematic();
  const float mass = std::max(r.Mass(), 1e-6f);
  if (kinematic) rb.setMassProps(0, btVector3(0, 0, 0));
  else rb.setMassProps(mass, b.unitInertia * mass);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  if (kinematic != b.kinematic) {
    // A body that starts or stops following its transform starts from rest.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    b.kinematic = kinematic;
  }
  rb.updateInertiaTensor();
  if (r.UseGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(world_->getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  const float step = settingsStep_ > 0.0f ? settingsStep_ : static_cast<float>(runtime_.FixedDeltaTime());
  rb.setDamping(BulletDamping(r.Drag(), step), BulletDamping(r.AngularDrag(), step));
  const uint32_t freezes = r.Constraints();
  rb.setLinearFactor(btVector3((freezes & freeze::kPositionX) ? 0 : 1, (freezes & freeze::kPositionY) ? 0 : 1,
                               (freezes & freeze::kPositionZ) ? 0 : 1));
  rb.setAngularFactor(btVector3((freezes & freeze::kRotationX) ? 0 : 1, (freezes & freeze::kRotationY) ? 0 : 1,
                                (freezes & freeze::kRotationZ) ? 0 : 1));
  rb.forceActivationState(DISABLE_DEACTIVATION);
  b.settingsDirty = false;
}

void WorldImpl::OrderBodies() {
  writeOrder_.clear();
  bodiesNested_ = false;
  for (auto& b : bodies_) {
    if (!b) continue;
    const SceneObject& object = b->component->Object();
    b->depth = Depth(object);
    if (object.Parent() && NearestBody(*object.Parent())) bodiesNested_ = true;
    writeOrder_.push_back(b.get());
  }
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
}

void WorldImpl::SyncStaticPose(ColliderState& c) {
  const SceneObject& object = c.component->Object();
  const Mat4& world = object.GetTransform().LocalToWorld();
  if (world == c.syncedWorld) return;
  c.syncedWorld = world;
  c.object->setWorldTransform(StaticFrame(object, c.center));
  world_->updateSingleAabb(c.object.get());
}

void WorldImpl::SyncBodyPose(BodyState& b) {
  if (!b.inWorld) return;
  const Transform& t = b.component->GetTransform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  if (position != b.syncedPosition || rotation != b.syncedRotation) {
    const btTransform frame = Frame(position, rotation) * b.principal;
    if (b.kinematic) {
      // Bullet derives the kinematic body's velocity from this move.
      b.rb->setWorldTransform(frame);
    } else {
      b.rb->setCenterOfMassTransform(frame);  // a teleport: velocities stay
      b.rb->activate(true);
    }
    b.syncedPosition = position;
    b.syncedRotation = rotation;
  }
  const btTransform objectFrame = b.ObjectFrame();
  for (ColliderState* trigger : b.triggers) trigger->object->setWorldTransform(objectFrame * trigger->local);
}

void WorldImpl::SyncPoses() {
  for (auto& c : colliders_)
    if (c && c->object && !c->body) SyncStaticPose(*c);
  for (auto& b : bodies_)
    if (b) SyncBodyPose(*b);
}

void WorldImpl::WriteBack() {
  const bool wasSynced = moved_.empty() && !structureDirty_;
  for (BodyState* b : writeOrder_) {
    if (b->kinematic || !b->inWorld) continue;
    const btTransform frame = b->ObjectFrame();
    b->component->GetTransform().SetPositionAndRotation(FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
  }
  for (BodyState* b : writeOrder_) {
    if (!b->inWorld) continue;
    if (!b->kinematic) {
      const Transform& t = b->component->GetTransform();
      b->syncedPosition = t.Position();
      b->syncedRotation = t.Rotation();
    }
    const btTransform objectFrame = b->ObjectFrame();
    for (ColliderState* trigger : b->triggers) trigger->object->setWorldTransform(objectFrame * trigger->local);
  }
  // Our own write-back needs no sync, unless something (a nested body) follows a body we just moved.
  if (wasSynced && !bodiesNested_) ForgetMoved();
}

// --- Joints ---------------------------------------------------------------------------------------

void WorldImpl::RefreshJoints() {
  for (auto& j : joints_) {
    Joint& joint = *j->component;
    auto own = bodyByObject_.find(&joint.Object());
    BodyState* body = own != bodyByObject_.end() && own->second->inWorld ? own->second : nullptr;
    BodyState* connected = nullptr;
    if (Rigidbody* other = joint.ConnectedBody(); other && other->state_ && other->state_->inWorld)
      connected = other->state_ == body ? nullptr : other->state_;
    const uint64_t ownSerial = body ? body->serial : 0;
    const uint64_t connectedSerial = connected ? connected->serial : 0;
    if (!j->dirty && j->constraint && ownSerial == j->ownSerial && connectedSerial == j->connectedSerial) continue;
    DropConstraint(*j);
    j->ownSerial = ownSerial;
    j->connectedSerial = connectedSerial;
    j->dirty = false;
    if (!body) {
      j->bodyWarning.Warning("A joint on " + joint.Object().Name() + " needs a Rigidbody on the same object.");
      continue;
    }
    BuildJoint(*j);
  }
}

void WorldImpl::BuildJoint(JointState& j) {
  Joint& joint = *j.component;
  BodyState& body = *bodyByObject_.at(&joint.Object());
  Rigidbody* other = joint.ConnectedBody();
  BodyState* connected = other && other->state_ && other->state_ != &body ? other->state_ : nullptr;
  const Transform& t = joint.GetTransform();
  Quat rotation = t.Rotation();
  const auto* hinge = dynamic_cast<const HingeJoint*>(&joint);
  // A hinge turns about the z axis of its frames.
  if (hinge) {
    const Vec3 hingeAxis = SafeNormalize(hinge->Axis());
    rotation = rotation * RotationOnto(axis::kForward, hingeAxis == Vec3(0.0f) ? axis::kRight : hingeAxis);
  }
  const btTransform jointFrame = Frame(t.TransformPoint(joint.Anchor()), rotation);
  const btTransform inBody = body.rb->getWorldTransform().inverse() * jointFrame;
  btRigidBody& otherBody = connected ? *connected->rb : btTypedConstraint::getFixedBody();
  const btTransform inOther = connected ? connected->rb->getWorldTransform().inverse() * jointFrame : jointFrame;
  if (hinge) {
    auto constraint = std::make_unique<btHingeConstraint>(*body.rb, otherBody, inBody, inOther);
    if (hinge->UseLimits()) constraint->setLimit(hinge->MinAngle() * kDegToRad, hinge->MaxAngle() * kDegToRad);
    j.constraint = std::move(constraint);
  } else {
    j.constraint = std::make_unique<btFixedConstraint>(*body.rb, otherBody, inBody, inOther);
  }
  world_->addConstraint(j.constraint.get(), !joint.EnableCollision());
  if (connected && !joint.EnableCollision()) {
    // Bullet stops colliding the pair but would keep a contact it already had.
    DropContactsBetween(*body.rb, *connected->rb);
  }
  body.rb->activate(true);
  if (connected) connected->rb->activate(true);
}

void WorldImpl::DropConstraint(JointState& j) {
  if (!j.constraint) return;
  world_->removeConstraint(j.constraint.get());
  j.constraint.reset();
}

void WorldImpl::DropConstraintsOf(const BodyState& b) {
  for (auto& j : joints_) {
    if (!j->constraint) continue;
    if (&j->constraint->getRigidBodyA() != b.rb.get() && &j->constraint->getRigidBodyB() != b.rb.get()) continue;
    DropConstraint(*j);
    j->dirty = true;
    structureDirty_ = true;
  }
}

}  // namespace tl::physics_detail
