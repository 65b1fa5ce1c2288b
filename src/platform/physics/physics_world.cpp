/*
 * Passes the public physics calls on to WorldImpl, which holds the Bullet side, so users of the
 * header need no Bullet types. PhysicsStepHook remembers whether its hook is registered and under
 * which id.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/bullet/world_impl.h"

namespace tl {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<physics_detail::WorldImpl>(runtime)) {}

// Defined here because deleting WorldImpl needs its full type, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }
void PhysicsWorld::SetGravity(const Vec3& gravity) { impl_->SetGravity(gravity); }

size_t PhysicsWorld::AddStepHook(std::function<void(float step)> hook) { return impl_->AddStepHook(std::move(hook)); }
void PhysicsWorld::RemoveStepHook(size_t id) { impl_->RemoveStepHook(id); }

void PhysicsStepHook::On(Runtime& runtime, std::function<void(float step)> hook) {
  // A second On keeps the first hook and drops the one passed in.
  if (on_) return;
  id_ = PhysicsWorld::Of(runtime).AddStepHook(std::move(hook));
  on_ = true;
}

void PhysicsStepHook::Off(Runtime& runtime) {
  if (!on_) return;
  // FindSystem rather than Of, which would make a world just to remove a hook from it.
  if (auto* world = runtime.FindSystem<PhysicsWorld>()) world->RemoveStepHook(id_);
  on_ = false;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit& out) {
  return impl_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, out);
}

void PhysicsWorld::SphereContacts(const Vec3& center, float radius, uint32_t layerMask,
                                  std::vector<SphereContact>& out) {
  impl_->SphereContacts(center, radius, layerMask, out);
}

void PhysicsWorld::SphereContactsOfEach(std::span<const QuerySphere> spheres, uint32_t layerMask,
                                        std::vector<SphereContact>& out, std::vector<size_t>& firsts) {
  // The call below appends, so both are emptied first. Two spheres with 3 and 0 contacts leave
  // firsts as 0, 3, 3.
  out.clear();
  firsts.clear();
  impl_->SphereContacts(spheres, layerMask, out, &firsts);
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::StartOverSimulation() { impl_->StartOver(); }
void PhysicsWorld::PhysicsStep(float step) { impl_->Step(step); }
void PhysicsWorld::PhysicsCallbacks() { impl_->DeliverCallbacks(); }

}  // namespace tl
