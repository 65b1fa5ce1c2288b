/*
 * Builds the scene objects that the physics tests run on. Each helper attaches its component first
 * and then sets it up through the live component, so a test receives something configured that it
 * may still change.
 */
#include "physics_fixture.h"

namespace tl::testing {

SceneObject& PhysicsTest::Object(const std::string& name, const Vec3& position, SceneObject* parent) {
  SceneObject& object = World().CreateObject(name, parent);
  // World space, even under a parent: "Roof" at y = 4 under a car at y = 3 stays at 4.
  object.GetTransform().SetPosition(position);
  return object;
}

Rigidbody* PhysicsTest::AddBody(SceneObject& object, BodyKind kind, bool gravity) {
  // Null comes back for Static alone, so callers that ask for another kind dereference the result
  // unchecked.
  if (kind == BodyKind::Static) return nullptr;
  Rigidbody& body = object.AddComponent<Rigidbody>();
  body.SetKinematic(kind == BodyKind::Kinematic);
  body.SetUseGravity(gravity);
  return &body;
}

BoxCollider& PhysicsTest::AddBox(SceneObject& object, const Vec3& size, bool trigger) {
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return box;
}

SphereCollider& PhysicsTest::AddSphere(SceneObject& object, float radius, bool trigger) {
  SphereCollider& sphere = object.AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(trigger);
  return sphere;
}

BoxCollider& PhysicsTest::Floor() { return AddBox(Object("Floor", Vec3(0, -0.5f, 0)), Vec3(20, 1, 20)); }

}  // namespace tl::testing
