// Who gets trigger enter / exit and contact begin, with which other collider: a mover (static, kinematic or
// dynamic; trigger or solid; its collider on the body's object or on a child) passes through or runs into a
// fixed collider.
#include "physics_fixture.h"

namespace tl::testing {
namespace {

using Calls = std::vector<std::string>;

/// Moves its object along +x every physics step (static colliders and kinematic bodies).
class Mover final : public Component {
 public:
  void FixedUpdate() override {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vec3(0.1f, 0, 0));
  }
};

struct DeliveryCase {
  const char* name;
  BodyKind mover;
  bool moverTrigger;
  bool moverOnChild;
  BodyKind fixed;
  bool fixedTrigger;
  Calls toMover;      // the mover's collider object ("M")
  Calls toMoverBody;  // the mover's body object when the collider is on a child ("MBody")
  Calls toFixed;      // the fixed collider's object ("F")
};

const Calls kNone;
const Calls kBeginF{"begin:F"}, kBeginM{"begin:M"};
const Calls kPassF{"enter:F", "exit:F"}, kPassM{"enter:M", "exit:M"};

const DeliveryCase kCases[] = {
    {"DynamicSolidHitsStatic", BodyKind::Dynamic, false, false, BodyKind::Static, false, kBeginF, kNone, kBeginM},
    {"KinematicSolidMeetsStatic", BodyKind::Kinematic, false, false, BodyKind::Static, false, kNone, kNone, kNone},
    {"KinematicSolidMeetsKinematic", BodyKind::Kinematic, false, false, BodyKind::Kinematic, false, kNone, kNone, kNone},
    {"KinematicSolidMeetsDynamic", BodyKind::Kinematic, false, false, BodyKind::Dynamic, false, kBeginF, kNone, kBeginM},
    {"MovedStaticMeetsDynamic", BodyKind::Static, false, false, BodyKind::Dynamic, false, kBeginF, kNone, kBeginM},
    {"MovedStaticMeetsStatic", BodyKind::Static, false, false, BodyKind::Static, false, kNone, kNone, kNone},
    {"StaticTriggerMeetsStatic", BodyKind::Static, true, false, BodyKind::Static, false, kNone, kNone, kNone},
    {"StaticTriggerMeetsStaticTrigger", BodyKind::Static, true, false, BodyKind::Static, true, kNone, kNone, kNone},
    {"KinematicTriggerPassesStatic", BodyKind::Kinematic, true, false, BodyKind::Static, false, kPassF, kNone, kPassM},
    {"StaticTriggerPassesKinematic", BodyKind::Static, true, false, BodyKind::Kinematic, false, kPassF, kNone, kPassM},
    {"KinematicTriggerPassesKinematicTrigger", BodyKind::Kinematic, true, false, BodyKind::Kinematic, true, kPassF,
     kNone, kPassM},
    {"StaticSolidPassesKinematicTrigger", BodyKind::Static, false, false, BodyKind::Kinematic, true, kPassF, kNone,
     kPassM},
    {"DynamicSolidPassesStaticTrigger", BodyKind::Dynamic, false, false, BodyKind::Static, true, kPassF, kNone, kPassM},
    {"DynamicSolidPassesDynamicTrigger", BodyKind::Dynamic, false, false, BodyKind::Dynamic, true, kPassF, kNone,
     kPassM},
    {"DynamicChildTriggerPassesStatic", BodyKind::Dynamic, true, true, BodyKind::Static, false, kPassF, kPassF, kPassM},
    {"KinematicChildSolidPassesStaticTrigger", BodyKind::Kinematic, false, true, BodyKind::Static, true, kPassF, kPassF,
     kPassM},
    {"DynamicChildSolidHitsStatic", BodyKind::Dynamic, false, true, BodyKind::Static, false, kBeginF, kBeginF, kBeginM},
};

class DeliveryTest : public PhysicsTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryTest, CallbacksReachTheRightObjectsWithTheOtherCollider) {
  const DeliveryCase& c = GetParam();
  SceneObject& moverRoot = Object(c.moverOnChild ? "MBody" : "M", Vec3(-3, 0, 0));
  SceneObject& moverCollider = c.moverOnChild ? Object("M", Vec3(-3, 0, 0), &moverRoot) : moverRoot;
  AddBox(moverCollider, Vec3(1), c.moverTrigger);
  if (Rigidbody* body = AddBody(moverRoot, c.mover)) body->SetVelocity(Vec3(5, 0, 0));
  if (c.mover != BodyKind::Dynamic) moverRoot.AddComponent<Mover>();

  SceneObject& fixed = Object("F", Vec3(0, 0, 0));
  AddBox(fixed, Vec3(1), c.fixedTrigger);
  // A fixed dynamic body cannot be moved, so the mover passes it or stops at it exactly once.
  if (Rigidbody* body = AddBody(fixed, c.fixed)) body->SetConstraints(freeze::kPosition | freeze::kRotation);

  auto& toMover = moverCollider.AddComponent<CallbackRecorder>();
  auto* toMoverBody = c.moverOnChild ? &moverRoot.AddComponent<CallbackRecorder>() : nullptr;
  auto& toFixed = fixed.AddComponent<CallbackRecorder>();
  Step(80);

  EXPECT_EQ(toMover.calls, c.toMover);
  if (toMoverBody) {
    EXPECT_EQ(toMoverBody->calls, c.toMoverBody);
  }
  EXPECT_EQ(toFixed.calls, c.toFixed);
  if (c.mover != BodyKind::Dynamic && !c.toMover.empty() && c.toMover.front() == "enter:F") {
    EXPECT_GT(moverCollider.GetTransform().Position().x, 1.0f);  // it really went through
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DeliveryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& info) { return info.param.name; });

class RestingTest : public PhysicsTest {};

TEST_F(RestingTest, ABodyRestingOnTheFloorGetsOneContactBeginWithItsPoints) {
  Floor();
  SceneObject& floor = *World().ActiveScene().RootObjects().front();
  auto& toFloor = floor.AddComponent<CallbackRecorder>();
  SceneObject& crate = Object("Crate", Vec3(0, 2, 0));
  AddBox(crate, Vec3(1));
  SceneObject& ball = Object("Ball", Vec3(3, 1, 0));
  AddSphere(ball, 0.5f);
  SceneObject& pill = Object("Pill", Vec3(-3, 1.5f, 0));
  pill.AddComponent<CapsuleCollider>().SetDirection(CapsuleCollider::kAlongX);
  for (SceneObject* o : {&crate, &ball, &pill}) AddBody(*o, BodyKind::Dynamic, true);
  auto& toCrate = crate.AddComponent<CallbackRecorder>();
  auto& toBall = ball.AddComponent<CallbackRecorder>();
  auto& toPill = pill.AddComponent<CallbackRecorder>();
  Advance(4.0);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(pill.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(toCrate.calls, Calls{"begin:Floor"});
  EXPECT_EQ(toBall.calls, Calls{"begin:Floor"});
  EXPECT_EQ(toPill.calls, Calls{"begin:Floor"});
  EXPECT_EQ(toFloor.calls, (Calls{"begin:Ball", "begin:Pill", "begin:Crate"}));  // in the order they land

  ASSERT_EQ(toCrate.contacts.size(), 1u);
  const Contact& contact = toCrate.contacts.front();
  EXPECT_EQ(&contact.OtherObject(), &floor);
  EXPECT_EQ(contact.OtherRigidbody(), nullptr);
  ASSERT_FALSE(contact.points.empty());
  for (const ContactPoint& p : contact.points) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_LE(std::abs(p.point.x), 0.55f);
    EXPECT_NEAR(Distance(p.normal, axis::kUp), 0.0f, 1e-3f);  // from the floor towards the crate
  }
  EXPECT_LT(contact.relativeVelocity.y, -1.0f);  // it was falling onto the floor
  const Contact& seenByFloor = toFloor.contacts[2];
  EXPECT_EQ(seenByFloor.other, crate.GetComponent<BoxCollider>());
  EXPECT_NEAR(Distance(seenByFloor.points.front().normal, -axis::kUp), 0.0f, 1e-3f);
  EXPECT_GT(seenByFloor.relativeVelocity.y, 1.0f);
}

TEST_F(RestingTest, LayersThatDoNotCollideNeitherTouchNorReport) {
  World().Layers().SetCollide(8, 9, false);
  SceneObject& floor = Object("Floor", Vec3(0, -0.5f, 0));
  floor.SetLayer(8);
  AddBox(floor, Vec3(20, 1, 20));
  SceneObject& ghost = Object("Ghost", Vec3(0, 1, 0));
  ghost.SetLayer(9);
  AddBox(ghost, Vec3(1));
  AddBody(ghost, BodyKind::Dynamic, true);
  auto& calls = ghost.AddComponent<CallbackRecorder>();
  Step(60);
  EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
  EXPECT_TRUE(calls.calls.empty());
}

TEST_F(RestingTest, EachColliderOfABodyKeepsToItsOwnLayer) {
  // A body of two boxes side by side: "Skid" on layer 8 sits lower than "Wheel" on layer 9, and the floor
  // (layer 10) collides with layer 9 only, so the body rests on the wheel with the skid sunk in.
  World().Layers().SetCollide(8, 10, false);
  SceneObject& floor = Object("Floor", Vec3(0, -0.5f, 0));
  floor.SetLayer(10);
  AddBox(floor, Vec3(20, 1, 20));
  SceneObject& cart = Object("Cart", Vec3(0, 2, 0));
  AddBody(cart, BodyKind::Dynamic, true)->SetConstraints(freeze::kRotation);
  SceneObject& skid = Object("Skid", Vec3(-1, 1.5f, 0), &cart);
  skid.SetLayer(8);
  AddBox(skid, Vec3(1));
  SceneObject& wheel = Object("Wheel", Vec3(1, 2, 0), &cart);
  wheel.SetLayer(9);
  AddBox(wheel, Vec3(1));
  auto& calls = cart.AddComponent<CallbackRecorder>();
  Advance(3.0);
  EXPECT_NEAR(wheel.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(skid.GetTransform().Position().y, 0.0f, 0.02f);
  EXPECT_EQ(calls.calls, Calls{"begin:Floor"});
  ASSERT_EQ(calls.contacts.size(), 1u);
  EXPECT_EQ(&calls.contacts.front().collider->Object(), &wheel);
}

TEST_F(RestingTest, LeavingOneTriggerAndEnteringAnotherInOneStepEndsInside) {
  // Two touching trigger zones; the probe crosses the seam within one step.
  SceneObject& left = Object("Left", Vec3(-0.5f, 0, 0));
  AddBox(left, Vec3(1), true);
  SceneObject& right = Object("Right", Vec3(0.5f, 0, 0));
  AddBox(right, Vec3(1), true);
  SceneObject& probe = Object("Probe", Vec3(-0.5f, 0, 0));
  AddSphere(probe, 0.05f);
  AddBody(probe, BodyKind::Kinematic);
  auto& calls = probe.AddComponent<CallbackRecorder>();
  Step(2);
  probe.GetTransform().SetPosition(Vec3(0.5f, 0, 0));
  Step();
  EXPECT_EQ(calls.calls, (Calls{"enter:Left", "exit:Left", "enter:Right"}));
}

// Starting over makes Bullet's world anew and closes the gaps in the colliders' numbers: what rests, rests
// on, and what touched is still known to touch, so nothing begins or enters a second time.
TEST_F(RestingTest, StartingTheSimulationOverKeepsWhatRestsAndWhatTouches) {
  SceneObject& gone = Object("Gone", Vec3(8, 0, 0));
  AddBox(gone, Vec3(1));
  Floor();
  SceneObject& zone = Object("Zone", Vec3(-3, 1, 0));
  AddBox(zone, Vec3(2), true);
  SceneObject& probe = Object("Probe", Vec3(-3, 1, 0));
  AddSphere(probe, 0.2f);
  AddBody(probe, BodyKind::Kinematic);
  SceneObject& crate = Object("Crate", Vec3(0, 2, 0));
  AddBox(crate, Vec3(1));
  AddBody(crate, BodyKind::Dynamic, true);
  auto& toCrate = crate.AddComponent<CallbackRecorder>();
  auto& toProbe = probe.AddComponent<CallbackRecorder>();
  Advance(2.0);
  ASSERT_EQ(toCrate.calls, Calls{"begin:Floor"});
  ASSERT_EQ(toProbe.calls, Calls{"enter:Zone"});

  Destroy(gone);
  Step();
  World().StartOverSimulation();
  Advance(2.0);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(toCrate.calls, Calls{"begin:Floor"});
  EXPECT_EQ(toProbe.calls, Calls{"enter:Zone"});
}

}  // namespace
}  // namespace tl::testing
