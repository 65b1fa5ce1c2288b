// Colliders and bodies joining and leaving the world (enabling, activation, destruction, a body added
// later), callbacks that change the scene, step hooks, and the registrations for scene data.
#include "physics_fixture.h"
#include "platform/physics/physics_types.h"

namespace tl::testing {
namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public PhysicsTest {
 protected:
  /// A static trigger zone at the origin with a kinematic probe inside it.
  void ProbeInZone() {
    zone_ = &Object("Zone");
    AddBox(*zone_, Vec3(2), true);
    zoneCalls_ = &zone_->AddComponent<CallbackRecorder>();
    probe_ = &Object("Probe");
    AddSphere(*probe_, 0.25f);
    AddBody(*probe_, BodyKind::Kinematic);
  }
  SceneObject* zone_ = nullptr;
  SceneObject* probe_ = nullptr;
  CallbackRecorder* zoneCalls_ = nullptr;
};

TEST_F(LifecycleTest, DisablingOrDeactivatingLeavesSilentlyAndComingBackEntersAgain) {
  ProbeInZone();
  Step(2);
  probe_->GetComponent<SphereCollider>()->SetEnabled(false);
  Step(2);
  probe_->GetComponent<SphereCollider>()->SetEnabled(true);
  Step(2);
  probe_->SetActive(false);
  Step(2);
  probe_->SetActive(true);
  Step(2);
  EXPECT_EQ(zoneCalls_->calls, (Calls{"enter:Probe", "enter:Probe", "enter:Probe"}));
}

TEST_F(LifecycleTest, DestroyingAnOverlappingObjectLeavesNothingBehind) {
  ProbeInZone();
  Step(2);
  Destroy(*probe_);
  Step(3);
  EXPECT_EQ(zoneCalls_->calls, Calls{"enter:Probe"});
  RaycastHit hit;
  EXPECT_FALSE(Physics().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, ~0u, false, hit));
}

TEST_F(LifecycleTest, ACallbackMayDestroyWhatItTouches) {
  class Eraser final : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { Destroy(other.Object()); }
  };
  ProbeInZone();
  zone_->AddComponent<Eraser>();
  SceneObject& second = Object("Second", Vec3(0.5f, 0, 0));
  AddSphere(second, 0.25f);
  AddBody(second, BodyKind::Kinematic);
  Step(3);
  EXPECT_EQ(zoneCalls_->calls, (Calls{"enter:Probe", "enter:Second"}));
  EXPECT_EQ(World().ActiveScene().RootObjects().size(), 1u);
}

TEST_F(LifecycleTest, ChangingTheTriggerFlagStartsOver) {
  ProbeInZone();
  Step(2);
  zone_->GetComponent<BoxCollider>()->SetTrigger(false);  // now a solid box the kinematic probe sits in
  Step(2);
  zone_->GetComponent<BoxCollider>()->SetTrigger(true);
  Step(2);
  EXPECT_EQ(zoneCalls_->calls, (Calls{"enter:Probe", "enter:Probe"}));
}

TEST_F(LifecycleTest, ABodyAddedLaterTakesTheCollidersBelowItAlong) {
  // As a car breaks: a piece under the car gets a collider, then a body of its own, then a new parent.
  Floor();
  SceneObject& car = Object("Car", Vec3(0, 0.5f, 0));
  AddBox(car, Vec3(2, 1, 1));
  AddBody(car, BodyKind::Kinematic);
  SceneObject& piece = Object("Piece", Vec3(0, 1.25f, 0), &car);
  AddBox(piece, Vec3(0.5f));
  Step();
  EXPECT_EQ(piece.GetComponent<BoxCollider>()->AttachedRigidbody(), car.GetComponent<Rigidbody>());
  AddBody(piece, BodyKind::Dynamic, true);
  piece.SetParent(nullptr);
  piece.GetTransform().SetPosition(Vec3(3, 2, 0));
  Step(100);
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(car.GetTransform().Position().y, 0.5f, 1e-5f);
  // Without its body the car's box is static: still there for rays.
  Destroy(*car.GetComponent<Rigidbody>());
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, ~0u, false, hit));
  EXPECT_EQ(&hit.collider->Object(), &car);
  EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);
}

TEST_F(LifecycleTest, StepHooksRunBeforeTheBodiesMoveAndCanBeRemovedFromWithin) {
  SceneObject& ball = Object("Ball", Vec3(0, 10, 0));
  AddSphere(ball, 0.5f);
  Rigidbody& body = *AddBody(ball, BodyKind::Dynamic);
  std::vector<float> seen;
  size_t id = 0;
  id = Physics().AddStepHook([&](float step) {
    seen.push_back(ball.GetTransform().Position().x);
    body.AddImpulseAtPosition(Vec3(1, 0, 0), body.WorldCenterOfMass());  // pushes in this very step
    if (seen.size() == 3) Physics().RemoveStepHook(id);
    EXPECT_FLOAT_EQ(step, 0.02f);
  });
  Step(5);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 0.0f);
  EXPECT_NEAR(seen[1], 0.02f, 1e-6f);
  EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-5f);
}

TEST_F(LifecycleTest, PhysicsTypesAreRegisteredWithTheirDesignerFields) {
  RegisterPhysicsTypes();
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                           "FixedJoint", "HingeJoint", "PhysicMaterial"})
    EXPECT_NE(Registry::Find(name), nullptr) << name;
  const TypeInfo& rigidbody = *Registry::Find("Rigidbody");
  SceneObject& object = World().BeginBuild("Hook");
  auto& body = static_cast<Rigidbody&>(rigidbody.add(object));
  FieldValue yes;
  yes.kind = FieldValue::Kind::Bool;
  yes.boolean = true;
  std::string error;
  ASSERT_TRUE(rigidbody.FindField("isKinematic")->set(rigidbody.componentSelf(body), yes, error)) << error;
  World().EndBuild(object);
  EXPECT_TRUE(body.IsKinematic());
  for (const char* field : {"isTrigger", "center", "material", "size"})
    EXPECT_NE(Registry::Find("BoxCollider")->FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace tl::testing
