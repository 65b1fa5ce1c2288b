/*
 * Enters the physics components and the material asset in the registry under the names that scene
 * data uses for them.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tl {

void RegisterPhysicsTypes() {
  // The material derives from Asset and so has its own call. The strings are lookup keys: changing
  // one cuts off data written with the old name.
  Registry::RegisterAsset<PhysicMaterial>("PhysicMaterial");
  Registry::Register<Rigidbody>("Rigidbody");
  Registry::Register<BoxCollider>("BoxCollider");
  Registry::Register<SphereCollider>("SphereCollider");
  Registry::Register<CapsuleCollider>("CapsuleCollider");
  Registry::Register<MeshCollider>("MeshCollider");
  Registry::Register<FixedJoint>("FixedJoint");
  Registry::Register<HingeJoint>("HingeJoint");
}

}  // namespace tl
