#pragma once
// A headless runtime whose frames are exactly one physics step long, with helpers that build bodies and
// colliders, and a component that records the physics callbacks its object gets.
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/headless_fixture.h"

namespace tl::testing {

/// Writes "enter:<other object>", "exit:…" and "begin:…" for every callback its object gets.
class CallbackRecorder final : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<Contact> contacts;

  void OnTriggerEnter(Collider& other) override { calls.push_back("enter:" + other.Object().Name()); }
  void OnTriggerExit(Collider& other) override { calls.push_back("exit:" + other.Object().Name()); }
  void OnContactBegin(const Contact& contact) override {
    calls.push_back("begin:" + contact.other->Object().Name());
    contacts.push_back(contact);
  }
};

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsTest : public HeadlessTest {
 protected:
  PhysicsTest() { frameStep = World().FixedDeltaTime(); }

  PhysicsWorld& Physics() { return PhysicsWorld::Of(World()); }
  SceneObject& Object(const std::string& name, const Vec3& position = Vec3(0.0f), SceneObject* parent = nullptr);
  /// A rigid body of `kind` on `object` (none for Static); gravity off unless asked.
  Rigidbody* AddBody(SceneObject& object, BodyKind kind, bool gravity = false);
  BoxCollider& AddBox(SceneObject& object, const Vec3& size, bool trigger = false);
  SphereCollider& AddSphere(SceneObject& object, float radius, bool trigger = false);
  /// A static 20 × 1 × 20 floor whose top is at y = 0.
  BoxCollider& Floor();
};

}  // namespace tl::testing
