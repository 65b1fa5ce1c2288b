// Rigid bodies: free fall, axis freezes, drag, kinematic and teleported bodies, joints, run-time meshes,
// determinism.
#include <cstring>

#include "physics_fixture.h"

namespace tl::testing {
namespace {

// Builds small scenes, steps the physics and compares poses and velocities with values worked out
// from the fixed time step. Where a body speeds up or slows down, the expected number follows the
// engine's step-by-step sum and not the smooth formula, so a change of step order or integration
// shows up here. The determinism test at the end does without the fixture and runs a whole scene
// twice, each time in a Runtime of its own, so that nothing carries over between the runs.
class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, FreeFallFollowsGravityTimesTime) {
  SceneObject& ball = Object("Ball", Vec3(0, 100, 0));
  AddSphere(ball, 0.5f);
  Rigidbody& body = *AddBody(ball, BodyKind::Dynamic, true);
  const float g = 9.81f, dt = static_cast<float>(World().FixedDeltaTime());
  int steps = 0;
  for (int n : {1, 10, 50}) {
    // The loop values are totals, so only the difference is stepped: 1, then 9, then 40. With a
    // step of 0.02 s the ball has fallen 9.81 * 0.0004 * 1275 = 5.003 after 50 steps, where the
    // smooth formula gives 4.905.
    Step(n - steps);
    steps = n;
    const float t = static_cast<float>(n) * dt;
    EXPECT_NEAR(body.Velocity().y, -g * t, 1e-3f * g * t) << n << " steps";
    // Each step adds g·dt to the speed, then moves by the new speed.
    EXPECT_NEAR(ball.GetTransform().Position().y, 100.0f - g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f, 1e-3f)
        << n << " steps";
  }
}

TEST_F(BodiesTest, WithoutGravityOrFrozenTheBodyStays) {
  SceneObject& floating = Object("Floating", Vec3(0, 5, 0));
  AddSphere(floating, 0.5f);
  AddBody(floating, BodyKind::Dynamic, false);
  SceneObject& frozen = Object("Frozen", Vec3(3, 5, 0));
  AddSphere(frozen, 0.5f);
  // Gravity is on for this body, so only the frozen axis keeps it up. The checks below are exact
  // because neither body may drift at all.
  AddBody(frozen, BodyKind::Dynamic, true)->SetConstraints(freeze::kPositionY);
  Step(50);
  EXPECT_EQ(floating.GetTransform().Position(), Vec3(0, 5, 0));
  EXPECT_EQ(frozen.GetTransform().Position(), Vec3(3, 5, 0));
}

TEST_F(BodiesTest, DragSlowsTheBody) {
  SceneObject& puck = Object("Puck");
  AddSphere(puck, 0.5f);
  Rigidbody& body = *AddBody(puck, BodyKind::Dynamic);
  body.SetDrag(2.0f);
  body.SetVelocity(Vec3(10, 0, 0));
  Step(50);
  // Each step keeps 1 - drag·dt of the speed.
  const float kept = std::pow(1.0f - 2.0f * static_cast<float>(World().FixedDeltaTime()), 50.0f);
  // With a step of 0.02 s this is 10 * 0.96^50, about 1.30. Smooth exponential decay would give
  // 1.35, which is outside the tolerance.
  EXPECT_NEAR(body.Velocity().x, 10.0f * kept, 0.01f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
  SceneObject& pusher = Object("Pusher", Vec3(-3, 0.5f, 0));
  AddBox(pusher, Vec3(1));
  Rigidbody& kinematic = *AddBody(pusher, BodyKind::Kinematic);
  SceneObject& crate = Object("Crate", Vec3(0, 0.5f, 0));
  AddBox(crate, Vec3(1));
  AddBody(crate, BodyKind::Dynamic);
  for (int i = 0; i < 100; ++i) {
    pusher.GetTransform().SetPosition(Vec3(-3.0f + 0.05f * static_cast<float>(i), 0.5f, 0));
    Step();
  }
  EXPECT_FLOAT_EQ(kinematic.Position().x, pusher.GetTransform().Position().x);
  // A kinematic body's velocity is derived from how far its transform moved in the step: 0.05 /
  // 0.02 = 2.5.
  EXPECT_NEAR(kinematic.Velocity().x, 0.05f / World().FixedDeltaTime(), 1e-3f);
  // The boxes are 1 wide, so their centres are 1 apart when they touch. The 0.9 leaves room for a
  // slight overlap while pushing.
  EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f);
}

TEST_F(BodiesTest, AKinematicBodyMadeDynamicStartsFromRest) {
  // A hook dragged by setting its position, then let go.
  SceneObject& hook = Object("Hook");
  AddSphere(hook, 0.25f);
  Rigidbody& body = *AddBody(hook, BodyKind::Kinematic);
  for (int i = 1; i <= 10; ++i) {
    hook.GetTransform().SetPosition(Vec3(0.2f * static_cast<float>(i), 0, 0));
    Step();
  }
  EXPECT_GT(body.Velocity().x, 5.0f);
  // The drag of 0.2 per step left a derived velocity of about 10. It must be dropped here, or the
  // ten steps that follow would carry the hook about 2 further.
  body.SetKinematic(false);
  Step(10);
  EXPECT_NEAR(hook.GetTransform().Position().x, 2.0f, 1e-5f);
  EXPECT_EQ(body.Velocity(), Vec3(0.0f));
}

TEST_F(BodiesTest, SettingADynamicBodysTransformTeleportsIt) {
  SceneObject& ball = Object("Ball", Vec3(0, 10, 0));
  AddSphere(ball, 0.5f);
  Rigidbody& body = *AddBody(ball, BodyKind::Dynamic, true);
  Step(10);
  const Vec3 velocity = body.Velocity();
  ball.GetTransform().SetPosition(Vec3(7, 20, 0));
  Step();
  EXPECT_NEAR(ball.GetTransform().Position().x, 7.0f, 1e-5f);
  // The teleport keeps the velocity. Ten steps of gravity gave -1.962, the next makes it -2.158,
  // and one step at that speed ends at about 19.957.
  EXPECT_NEAR(ball.GetTransform().Position().y, 20.0f + (velocity.y - 9.81f * 0.02f) * 0.02f, 1e-4f);
}

TEST_F(BodiesTest, FixedJointToTheWorldHoldsAgainstGravity) {
  SceneObject& lamp = Object("Lamp", Vec3(0, 5, 0));
  AddBox(lamp, Vec3(0.5f));
  AddBody(lamp, BodyKind::Dynamic, true);
  // With no connected body set, the joint ties the lamp to the world where it stands. Without it,
  // 100 steps would drop the lamp by almost 20.
  lamp.AddComponent<FixedJoint>();
  Step(100);
  EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 0.01f);
}

TEST_F(BodiesTest, HingeLetsTheBodyTurnOnlyAboutItsAxis) {
  // A door hinged on its left edge (the local y axis through x = -1), pushed at its far edge.
  SceneObject& door = Object("Door", Vec3(1, 2, 0));
  AddBox(door, Vec3(2, 2, 0.1f));
  Rigidbody& body = *AddBody(door, BodyKind::Dynamic);
  HingeJoint& hinge = door.AddComponent<HingeJoint>();
  hinge.SetAnchor(Vec3(-1, 0, 0));
  hinge.SetAxis(axis::kUp);
  // The push is at the height of the door's centre and along z, so it turns the door about the
  // vertical axis without tipping it.
  body.AddForceAtPosition(Vec3(0, 0, 2), Vec3(2, 2, 0), ForceMode::Impulse);
  Step(10);
  const Vec3 euler = door.GetTransform().Euler();
  // DeltaAngle gives the signed difference, so an Euler angle of 359 counts as -1. The direction
  // of the turn is left open.
  EXPECT_GT(std::abs(DeltaAngle(0, euler.y)), 5.0f);
  EXPECT_NEAR(DeltaAngle(0, euler.x), 0.0f, 0.5f);
  EXPECT_NEAR(DeltaAngle(0, euler.z), 0.0f, 0.5f);
  // The hinge line stays put.
  EXPECT_NEAR(Distance(door.GetTransform().TransformPoint(Vec3(-1, 0, 0)), Vec3(0, 2, 0)), 0.0f, 0.02f);
}

TEST_F(BodiesTest, JointConnectedAtRunTimeBindsAtTheCurrentOffset) {
  SceneObject& hook = Object("Hook", Vec3(0, 3, 0));
  AddSphere(hook, 0.25f);
  AddBody(hook, BodyKind::Dynamic);
  FixedJoint& joint = hook.AddComponent<FixedJoint>();
  SceneObject& car = Object("Car", Vec3(2, 3, 0));
  AddBox(car, Vec3(1));
  Rigidbody& carBody = *AddBody(car, BodyKind::Dynamic);
  Step(5);
  // The offset is taken at this moment, (2, 0, 0) from hook to car, and not when the joint was
  // added.
  joint.SetConnectedBody(&carBody);
  // Only the car gets a velocity, so the joint has to drag the hook along and the pair starts to
  // turn. That is why the offset is compared in the hook's local space.
  carBody.SetVelocity(Vec3(0, 0, 3));
  Step(30);
  EXPECT_GT(car.GetTransform().Position().z, 0.5f);
  // The pair moves (and turns) as one.
  EXPECT_NEAR(Distance(hook.GetTransform().InverseTransformPoint(car.GetTransform().Position()), Vec3(2, 0, 0)), 0.0f,
              0.02f);
  // Held to the world again when the car goes away.
  joint.SetConnectedBody(nullptr);
  const Vec3 held = hook.GetTransform().Position();
  Step(30);
  EXPECT_NEAR(Distance(hook.GetTransform().Position(), held), 0.0f, 0.02f);
}

TEST_F(BodiesTest, MeshColliderReplacedAtRunTimeTakesEffect) {
  auto plane = [](float y) {
    CollisionMesh mesh;
    mesh.vertices = {{-5, y, -5}, {-5, y, 5}, {5, y, 5}, {5, y, -5}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
  };
  MeshCollider& ground = Object("Ground").AddComponent<MeshCollider>();
  ground.SetMesh(plane(0));
  SceneObject& crate = Object("Crate", Vec3(0, 1, 0));
  AddBox(crate, Vec3(1));
  AddBody(crate, BodyKind::Dynamic, true);
  Step(100);
  // The crate is 1 high, so its centre rests 0.5 above the plane: 0.5 here, and -1.5 once the
  // plane is at -2.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
  ground.SetMesh(plane(-2));
  Step(100);
  EXPECT_NEAR(crate.GetTransform().Position().y, -1.5f, 0.05f);
  ground.SetConvex(true);  // another kind of shape: the flat hull of the same square
  Step(100);
  EXPECT_NEAR(crate.GetTransform().Position().y, -1.5f, 0.05f);
}

// A static mesh replaced every step (the same ground cut along the other diagonal each time) holds a body
// resting on it as still as a mesh that is never replaced holds its twin: the body's contacts carry over.
TEST_F(BodiesTest, ABodyRestsOnAMeshReplacedEveryStepAsOnOneNeverReplaced) {
  auto square = [](bool otherDiagonal) {
    CollisionMesh mesh;
    mesh.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // Both index lists use the same four corners and wind the triangles so that they face up; only
    // the shared edge differs, 1-3 or 0-2.
    mesh.indices = otherDiagonal ? std::vector<uint32_t>{0, 1, 3, 1, 2, 3} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    return mesh;
  };
  struct Resting {
    MeshCollider* ground;
    SceneObject* crate;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
  };
  auto make = [&](const std::string& name, float x) {
    MeshCollider& ground = Object(name + " Ground", Vec3(x, 0, 0)).AddComponent<MeshCollider>();
    ground.SetMesh(square(false));
    // The crate starts with its underside on the ground, as 0.6 is half its height, and lies
    // across both diagonals, so each swap changes the triangles beneath it.
    SceneObject& crate = Object(name + " Crate", Vec3(x + 0.3f, 0.6f, 0.2f));
    crate.GetTransform().SetEuler({0, 30, 0});
    AddBox(crate, Vec3(1.6f, 1.2f, 3.4f));
    AddBody(crate, BodyKind::Dynamic, true)->SetAngularDrag(2);
    return Resting{&ground, &crate};
  };
  // The squares are 20 wide and 100 apart, so the twins cannot affect each other.
  Resting replaced = make("Replaced", 0), kept = make("Kept", 100);
  Step(60);
  // The poses are taken after 60 steps of settling, so only later drift is measured.
  for (Resting* r : {&replaced, &kept}) {
    r->position = r->crate->GetTransform().Position();
    r->rotation = r->crate->GetTransform().Rotation();
  }
  for (int step = 0; step < 400; ++step) {
    // The ground starts with the 0-2 diagonal and step 0 sets the other one, so every step brings
    // a real change.
    replaced.ground->SetMesh(square(step % 2 == 0));
    Step();
  }
  auto moved = [](const Resting& r) { return Distance(r.crate->GetTransform().Position(), r.position); };
  auto turned = [](const Resting& r) { return AngleBetween(r.crate->GetTransform().Rotation(), r.rotation); };
  // The limit is relative to the twin, since even a body on an unchanged mesh may creep a little.
  EXPECT_LT(moved(replaced), moved(kept) + 2e-3f);
  EXPECT_LT(turned(replaced), turned(kept) + 0.05f) << "degrees";
}

struct Pose {
  Vec3 position;
  Quat rotation;
};

std::vector<Pose> RunPile() {
  std::vector<Pose> poses;
  Runtime runtime;
  const double dt = runtime.FixedDeltaTime();
  auto box = [&](const std::string& name, const Vec3& at, BodyKind kind) -> SceneObject& {
    SceneObject& o = runtime.CreateObject(name);
    o.GetTransform().SetPosition(at);
    // The tilt is computed from the start position, which gives the boxes different angles that
    // are the same in every run.
    o.GetTransform().SetEuler(at * 7.0f);
    o.AddComponent<BoxCollider>().SetSize(kind == BodyKind::Static ? Vec3(20, 1, 20) : Vec3(0.8f, 0.5f, 1.2f));
    if (kind != BodyKind::Static) o.AddComponent<Rigidbody>().SetKinematic(kind == BodyKind::Kinematic);
    return o;
  };
  box("Floor", Vec3(0, -0.5f, 0), BodyKind::Static);
  std::vector<SceneObject*> bodies;
  for (int i = 0; i < 12; ++i)
    bodies.push_back(&box("Box", Vec3(0.3f * static_cast<float>(i % 3), 1.0f + 0.7f * static_cast<float>(i), 0.1f * static_cast<float>(i)), BodyKind::Dynamic));
  SceneObject& sweeper = box("Sweeper", Vec3(-4, 0.5f, 0), BodyKind::Kinematic);
  for (int frame = 0; frame < 200; ++frame) {
    // The sweeper goes from x = -4 to 1.97 and ploughs through the pile, so the compared poses
    // come out of many contacts.
    sweeper.GetTransform().SetPosition(Vec3(-4.0f + 0.03f * static_cast<float>(frame), 0.5f, 0));
    runtime.Frame(dt);
  }
  for (SceneObject* o : bodies) poses.push_back({o->GetTransform().Position(), o->GetTransform().Rotation()});
  return poses;
}

TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
  const std::vector<Pose> first = RunPile();
  const std::vector<Pose> second = RunPile();
  // This has to stop the test on a mismatch, because the comparison below reads as many poses from
  // the second list as the first one holds.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes leaves no tolerance: a difference in the last bit fails, and so does 0.0
  // against -0.0. The last pose belongs to the box dropped from highest, 1.0 + 0.7 * 11 = 8.7, so
  // finding it below 5 shows that it fell.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Pose)), 0);
  // The pile has really moved (the comparison is not of untouched start poses).
  EXPECT_LT(first.back().position.y, 5.0f);
}

}  // namespace
}  // namespace tl::testing
