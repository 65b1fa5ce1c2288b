#pragma once
// Inside the physics world: the Bullet objects behind each collider, body and joint, and the world that keeps
// them in step with the scene. Only physics sources include this.
//
// Placement: a static collider and every trigger get a collision object of their own; a body's solid
// colliders are the body's shape (one shape, or a compound of several in collider order). A trigger on a
// body is a kinematic, non-responding object that follows the body. Structure (attachments, shapes, mass)
// is rebuilt lazily in Sync(); removals happen at once so nothing in Bullet outlives its component. Between
// structural changes a sync refreshes only the objects whose placement changed since the last one.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/bullet/shapes.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tl::physics_detail {

class WorldImpl;
struct BodyState;
struct ColliderState;

/// The user pointer of every collision object we make.
struct ObjectTag {
  enum class Kind : uint8_t { Static, Body, BodyTrigger };
  Kind kind = Kind::Static;
  bool trigger = false;
  BodyState* body = nullptr;          // Body and BodyTrigger
  ColliderState* collider = nullptr;  // Static and BodyTrigger
  // Whose layer the object collides on; none for a body of several colliders, whose colliders each
  // collide on their own layer.
  const SceneObject* layerOwner = nullptr;
};

struct ColliderState {
  WorldImpl* world = nullptr;
  Collider* component = nullptr;
  uint32_t id = 0;

  // The shape as built. Its user pointer is this state.
  BuiltShape built;
  Vec3 center{0.0f};         // of the geometry built
  bool concaveMesh = false;  // the geometry is a triangle mesh
  Vec3 builtScale{1.0f};
  bool builtHull = false;
  bool shapeDirty = true;
  log::Once hullWarning;

  // Where it is placed.
  BodyState* body = nullptr;  // the body it belongs to; null: static
  bool placed = false;
  bool placedTrigger = false;
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
  ObjectTag tag;
  btTransform local = btTransform::getIdentity();  // in the body object's frame
  Mat4 syncedWorld{0.0f};                          // static: the object matrix last pushed

  // What the attachment was resolved from: the object's ancestors and the body generation.
  std::vector<const SceneObject*> ancestry;
  uint64_t bodyEpoch = 0;
};

struct BodyState {
  WorldImpl* world = nullptr;
  Rigidbody* component = nullptr;
  uint32_t id = 0;
  uint64_t serial = 0;  // new for every state, so joints notice a replaced body

  std::unique_ptr<btRigidBody> rb;
  btCompoundShape empty{false, 0};             // the shape while there are no solid colliders
  std::unique_ptr<btCompoundShape> compound;  // two or more solid colliders
  std::vector<ColliderState*> solids;         // in id order
  std::vector<ColliderState*> triggers;
  btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  btTransform toObject = btTransform::getIdentity();   // its inverse
  bool principalIsIdentity = true;
  btVector3 unitInertia{0.1f, 0.1f, 0.1f};  // local inertia per unit of mass
  ObjectTag tag;

  bool inWorld = false;
  bool shapeDirty = true;
  bool settingsDirty = true;
  bool kinematic = false;  // as applied to Bullet
  int depth = 0;           // of the object in the hierarchy; parents write back first
  Vec3 syncedPosition{0.0f};
  Quat syncedRotation{1, 0, 0, 0};
  // Velocities before the step, for contacts that begin in it (the solver has already stopped them).
  btVector3 linearBeforeStep{0, 0, 0};
  btVector3 angularBeforeStep{0, 0, 0};

  btTransform ObjectFrame() const {
    return principalIsIdentity ? rb->getWorldTransform() : rb->getWorldTransform() * toObject;
  }
};

/// The colliders and bodies of one scene object, told by its transform when it moves.
struct ObjectWatch final : PlacementListener {
  WorldImpl* world = nullptr;
  SceneObject* object = nullptr;
  std::vector<ColliderState*> colliders;
  std::vector<BodyState*> bodies;
  bool queued = false;  // in the world's list of moved objects

  void PlacementChanged() override;
  bool Empty() const { return colliders.empty() && bodies.empty(); }
};

struct JointState {
  WorldImpl* world = nullptr;
  Joint* component = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  uint64_t ownSerial = 0;
  uint64_t connectedSerial = 0;
  bool dirty = true;
  log::Once bodyWarning;
};

class WorldImpl {
 public:
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  Runtime& GetRuntime() const { return runtime_; }
  Vec3 Gravity() const { return FromBt(world_->getGravity()); }
  void SetGravity(const Vec3& gravity);

  // Components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);

  /// New Bullet objects, which every collider, body and joint joins again in id order at the next sync; the
  /// ids close up their gaps, keeping their order.
  void StartOver();

  // The step.
  size_t AddStepHook(std::function<void(float)> hook);
  void RemoveStepHook(size_t id);
  void Step(float step);
  void DeliverCallbacks();
  void Sync();

  // Queries (they sync first).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
               RaycastHit& out);
  void SphereContacts(const Vec3& center, float radius, uint32_t layerMask, std::vector<SphereContact>& out);
  /// Appends the contacts of each sphere in turn, noting in `firsts` (when given) where each one's start and
  /// where the last one's end.
  void SphereContacts(std::span<const QuerySphere> spheres, uint32_t layerMask, std::vector<SphereContact>& out,
                      std::vector<size_t>* firsts);
  Vec3 ClosestPoint(Collider& collider, const Vec3& position);

  /// Whether Bullet should collide the pair this step (layers, kinds); see the pair rules in world_impl.cpp.
  bool PairWanted(const btCollisionObject& a, const btCollisionObject& b) const;
  bool LayersCollide(const SceneObject& a, const SceneObject& b) const {
    return runtime_.Layers().Collide(a.Layer(), b.Layer());
  }
  /// The world placement of a placed collider's shape.
  btTransform ShapeFrame(const ColliderState& c) const;
  ColliderState* ColliderById(int id) const {
    return id >= 0 && static_cast<size_t>(id) < colliders_.size() ? colliders_[static_cast<size_t>(id)].get() : nullptr;
  }
  btDiscreteDynamicsWorld& Bullet() { return *world_; }

 private:
  class Dispatcher;
  class PairFilter;

  // Sync parts (world_sync.cpp).
  void RefreshCollider(ColliderState& c);
  void Unplace(ColliderState& c);
  void Place(ColliderState& c);
  void RebuildBody(BodyState& b);
  void ApplySettings(BodyState& b);
  void SyncPoses();
  /// Refreshes only the objects that moved since the last sync; a change of structure found on the way is
  /// left to the whole sync.
  void SyncMoved();
  /// Refreshes the static colliders whose shapes changed, and what moved, as the whole sync would.
  void SyncReshaped();
  void SyncStaticPose(ColliderState& c);
  void SyncBodyPose(BodyState& b);
  ObjectWatch& Watch(SceneObject& object);
  /// Drops a watch that no longer has a collider or body.
  void Unwatch(SceneObject& object);
  void ForgetMoved();
  void RefreshJoints();
  void BuildJoint(JointState& j);
  void DropConstraint(JointState& j);
  void DropConstraintsOf(const BodyState& b);
  BodyState* NearestBody(const SceneObject& object) const;
  void WriteBack();
  void OrderBodies();
  /// Drops Bullet's contact caches of an object's pairs (of one pair): Bullet keeps them when it stops
  /// looking at a pair, or when a shape changes under it.
  void DropContactsOf(btCollisionObject& object);
  void DropContactsBetween(btCollisionObject& a, btCollisionObject& b);
  /// Queries walk Bullet's broadphase, whose boxes a step leaves at the poses before it moved the bodies.
  void RefreshAabbs();
  /// Whether the broadphase leaf of a moving object already holds the box Bullet would hand it now.
  bool LeafHolds(const btCollisionObject& object) const;
  template <class Visit>
  void ForEachCollider(const btCollisionObject& object, Visit&& visit);
  void MakeBullet(const btVector3& gravity);

  static const ObjectTag* TagOf(const btCollisionObject& object) {
    return static_cast<const ObjectTag*>(object.getUserPointer());
  }

  Runtime& runtime_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  // Scratch of the sphere queries: the broadphase leaves met, and the colliders under them to test.
  struct CandidateShape {
    btTransform frame;
    btVector3 low;
    btVector3 high;
    const btDbvtVolume* leaf;
    const ColliderState* collider;
  };
  std::vector<const btDbvtProxy*> candidates_;
  std::vector<CandidateShape> candidateShapes_;
  std::unique_ptr<PairFilter> pairFilter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderState>> colliders_;  // by id; empty slots reused lowest first
  std::vector<std::unique_ptr<BodyState>> bodies_;
  std::vector<std::unique_ptr<JointState>> joints_;
  std::unordered_map<const SceneObject*, BodyState*> bodyByObject_;  // looked up, never iterated
  std::vector<BodyState*> writeOrder_;                               // bodies, parents first
  bool bodiesNested_ = false;

  std::unordered_map<const SceneObject*, std::unique_ptr<ObjectWatch>> watches_;  // looked up, never iterated
  std::vector<ObjectWatch*> moved_;
  std::vector<ColliderState*> reshaped_;  // static colliders with a new shape, for SyncReshaped

  ContactTracker contacts_;
  struct Hook {
    size_t id;
    std::function<void(float)> run;
    bool removed;
  };
  std::deque<Hook> hooks_;  // a deque keeps a running hook in place while others are added
  size_t nextHookId_ = 1;
  bool runningHooks_ = false;

  bool structureDirty_ = true;
  bool aabbsStale_ = false;
  uint64_t bodyEpoch_ = 1;
  uint64_t nextSerial_ = 1;
  float settingsStep_ = 0.0f;

  friend class ContactTracker;
  friend struct ObjectWatch;
};

}  // namespace tl::physics_detail
