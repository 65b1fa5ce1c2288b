#pragma once
// The solver component of the particle ropes under it (ParticleRope on its object or below): steps them
// together inside every physics step, before the rigid bodies, and afterwards reports the step's contacts.
//
// Lists, valid from one step to the next:
//  - particle positions in world space, 4 floats each (x, y, z, and 1), every rope's particles in a row,
//    each rope start to end (see ParticleRope::SolverOffset);
//  - simplices: simplex index → particle index (each particle is one simplex);
//  - contacts: separation (negative: overlapping), rope-side simplex, collider-side handle;
//  - the collider registry: handle → collider component, or none once that collider is gone.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_world.h"
#include "platform/rope/particle_solver.h"

namespace tl {

class Collider;
class ParticleRope;
class Rigidbody;

struct RopeContact {
  /// Gap between the particle's surface and the collider's; negative when they overlap.
  float distance = 0.0f;
  /// Rope side: index into the solver's simplex list.
  int simplex = -1;
  /// Collider side: handle in the solver's collider registry.
  int collider = -1;
  /// Surface point of the collider and the normal out of it, world space.
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
};

class RopeSolver final : public Component {
 public:
  /// Substeps per physics step and constraint iterations per substep.
  int substeps = 12;
  int iterations = 1;
  /// Multiplies the physics world's gravity for the particles.
  float gravityScale = 1.0f;
  /// Fraction of particle velocity lost per second.
  float damping = 0.5f;
  /// Speed limit of a particle, world units per second.
  float maxSpeed = 60.0f;
  /// The most a rope changes the speed of a body it drags, world units per second squared: a body that
  /// cannot follow its rope (pressed against a pole) is pulled steadily, not flung.
  float maxPullAcceleration = 60.0f;
  /// A rope reeled in while its body could not follow takes that length back at most this much faster than
  /// it is reeled, world units per second.
  float catchUpSpeed = 2.0f;

  /// Raised after each physics step in which the solver ran, on the main thread, with that step's contacts.
  Event<RopeSolver&, const std::vector<RopeContact>&> OnCollision;

  const std::vector<RopeContact>& Contacts() const { return contacts_; }
  std::span<const int> Simplices() const { return simplices_; }
  std::span<const Vec4> Positions() const { return positions_; }
  /// The collider behind a contact's handle; nullptr for an unknown handle or a collider that is gone.
  Collider* ColliderOf(int handle) const;
  /// The handle of `collider` (made on first use).
  int HandleOf(Collider& collider);

  /// Ropes register themselves when enabled.
  void AddRope(ParticleRope& rope);
  void RemoveRope(ParticleRope& rope);

  /// One solver step of `dt` seconds (the physics world runs it; tests and benchmarks may call it).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<RopeSolver>& type);

 private:
  struct BodyEntry {
    Rigidbody* body;
    uint32_t proxy;
    Vec3 point;  // where the rope holds it, at the start of the step
    Vec3 local;  // the same in body space
    Vec3 towards;        // from the point to the next particle at the start of the step: the way the rope pulls
    float reelSpeed;     // how fast the rope is being taken in this step
  };
  void Gather(float dt);
  void GatherAttachment(ParticleRope& rope, uint32_t first, float dt);
  uint32_t ProxyOf(Rigidbody& body, const Vec3& point, const Vec3& towards, float reelSpeed);
  void FindContacts(float dt);
  /// What the contact search needs of a collider a rope's particles touch, looked up at the first touch of
  /// the search of that rope.
  struct MetCollider {
    const Collider* collider = nullptr;
    const Rigidbody* body = nullptr;
    bool ignored = false;
    int handle = -1;
  };
  const MetCollider& Meet(uint32_t rope, Collider& collider);
  /// Whether rope `rope` (index in ropes_) passes through `collider`: the colliders of what it is tied to.
  bool Ignores(uint32_t rope, const Collider& collider, const Rigidbody* body) const;
  void ApplyImpulses(float dt);
  void Publish(float dt);
  void FollowBodies();

  std::vector<Ref<ParticleRope>> ropes_;
  rope::SolverState state_;
  rope::SolverSettings settings_;
  std::vector<BodyEntry> bodies_;
  struct Glued {
    Ref<ParticleRope> rope;
    Ref<SceneObject> target;
    uint32_t particle;  // in the solver's lists
    Vec3 local;         // in the target's space
  };
  std::vector<Glued> glued_;
  std::vector<uint32_t> particleRope_;  // rope index of each particle this step
  struct Tied {
    const SceneObject* object;
    const Rigidbody* body;
  };
  std::vector<std::vector<Tied>> targets_;  // per rope: what its attachments hold this step
  std::vector<RopeContact> contacts_;
  // Scratch of the contact search.
  std::vector<QuerySphere> spheres_;
  std::vector<uint32_t> asked_;
  std::vector<SphereContact> hits_;
  std::vector<size_t> firstHits_;
  std::vector<MetCollider> met_;
  std::vector<int> simplices_;
  std::vector<Vec4> positions_;
  std::vector<Ref<Collider>> colliders_;
  std::unordered_map<const Collider*, int> handles_;
  PhysicsStepHook stepHook_;
};

}  // namespace tl
