#pragma once
// The physics world: a frame system over Bullet, made on first use. Each physics step it pushes moved
// transforms (static colliders, kinematic bodies, teleported dynamic bodies) to Bullet, runs the step hooks
// (rope solvers), steps the rigid bodies, writes dynamic poses back, and then hands out trigger enter / exit
// and contact begin.
//
// Callbacks: trigger enter / exit when two colliders start / stop overlapping, at least one a trigger and at
// least one on a rigid body (kinematic counts); contact begin when two solid colliders start touching and at
// least one is on a dynamic body. Each goes to every component (enabled or not) of the collider's object and,
// if different, of its rigid body's object, with the other collider. A collider that leaves the world (disabled, deactivated,
// destroyed, or switched between trigger and solid) reports no exit. The layer matrix (Runtime::Layers)
// decides which layers touch at all; queries take a layer mask of their own.
//
// Queries (Raycast, SphereContacts, Collider::ClosestPoint) see every collider at its transform's current
// placement. Colliders, bodies and joints join and leave through their own enable / disable hooks, so an
// object's release needs nothing more from the world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace tl {

class Collider;
namespace physics_detail {
class WorldImpl;
}  // namespace physics_detail

struct RaycastHit {
  Vec3 point{0.0f};
  /// Surface normal at the hit, facing the ray's origin side.
  Vec3 normal{0.0f};
  /// From the ray's origin, world units.
  float distance = 0.0f;
  Collider* collider = nullptr;
};

/// A solid collider that a sphere penetrates.
struct SphereContact {
  Collider* collider = nullptr;
  /// Nearest point of the collider's surface to the sphere's centre.
  Vec3 point{0.0f};
  /// Unit normal out of the collider, towards the sphere's centre.
  Vec3 normal{0.0f};
  /// How far the sphere reaches into the collider (> 0).
  float depth = 0.0f;
};

/// A sphere to test against the world.
struct QuerySphere {
  Vec3 center{0.0f};
  float radius = 0.0f;
};

class PhysicsWorld final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 100;
  static PhysicsWorld& Of(Runtime& r) { return r.System<PhysicsWorld>(); }

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  /// World units per second squared; (0, -9.81, 0) unless the project sets another.
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  /// A hook that runs inside every physics step, before the rigid bodies are stepped (rope solvers).
  /// Returns an id for RemoveStepHook; hooks run in the order they were added.
  size_t AddStepHook(std::function<void(float step)> hook);
  void RemoveStepHook(size_t id);

  /// The nearest collider along a ray. `direction` need not be unit length (zero: no hit); `layerMask` holds
  /// the layers that can be hit; triggers only when `hitTriggers`. A ray that starts inside a collider does
  /// not hit that collider.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
               RaycastHit& out);
  /// Appends every solid (enabled, non-trigger) collider on a layer of `layerMask` that the sphere penetrates.
  void SphereContacts(const Vec3& center, float radius, uint32_t layerMask, std::vector<SphereContact>& out);
  /// SphereContacts of every sphere in turn, with one walk of the broadphase for all of them (what a query per
  /// sphere would find, in the same order): sphere i's contacts are out[firsts[i]] up to out[firsts[i + 1]].
  /// Both vectors are filled anew; `firsts` gets one entry more than there are spheres.
  void SphereContactsOfEach(std::span<const QuerySphere> spheres, uint32_t layerMask, std::vector<SphereContact>& out,
                            std::vector<size_t>& firsts);

  /// Brings the Bullet world up to date with the scene now (queries and steps do it themselves).
  void SyncTransforms();

  /// Bullet's world, broadphase, pair cache, solver and pools are made anew and every collider, body and
  /// joint joins them again in the order it was added; contacts under way stay known.
  void StartOverSimulation() override;
  void PhysicsStep(float step) override;
  void PhysicsCallbacks() override;

  physics_detail::WorldImpl& Impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

/// A component's place among the step hooks: on while the component is enabled, off while it is not.
/// Turning it on twice or off twice does nothing; off after the world has gone is safe.
class PhysicsStepHook {
 public:
  void On(Runtime& runtime, std::function<void(float step)> hook);
  void Off(Runtime& runtime);

 private:
  size_t id_ = 0;
  bool on_ = false;
};

}  // namespace tl
