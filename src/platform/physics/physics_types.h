#pragma once
// Registers the physics components and the physic material asset for scene data: "Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "FixedJoint", "HingeJoint" and
// "PhysicMaterial". Safe to call more than once.
namespace tl {

void RegisterPhysicsTypes();

}  // namespace tl
