/*
 * Runs particle ropes in a scene and checks their ends, length and contacts, and that the rope
 * types are registered. A test moves a target or changes the length, lets Step() advance the
 * scene, and then reads the rope's points or the latest contact report. Reports arrive through the
 * solver's OnCollision event. The numbers in a contact mean something only to that solver, which
 * turns them back into a collider or a particle.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/rope/rope_types.h"
#include "rope_scene.h"

namespace tl::testing {
namespace {

class ParticleRopeTest : public RopeScene {};

TEST_F(ParticleRopeTest, PinnedEndsFollowAStaticAndAKinematicTarget) {
  Floor();
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  SceneObject& hook = Point("Hook", Vec3(0, 0.5f, 4));
  auto& body = hook.AddComponent<Rigidbody>();
  // Kinematic, so the hook stays where each frame puts it and neither gravity nor the rope moves
  // it.
  body.SetKinematic(true);
  ParticleRope& rope = Rope(truck, hook, 4.0f);
  for (int i = 0; i < 50; ++i) {
    // At i = 49 the hook is 1.96 to the side and about 4.45 from the truck, more than the rope's
    // length of 4, yet both ends must stay on their targets.
    hook.GetTransform().SetPosition(Vec3(0.04f * static_cast<float>(i), 0.5f, 4));
    Step();
    ASSERT_LT(Distance(rope.Points().front(), truck.GetTransform().Position()), 1e-5f);
    ASSERT_LT(Distance(rope.Points().back(), hook.GetTransform().Position()), 1e-5f) << "frame " << i;
  }
}

TEST_F(ParticleRopeTest, ANewTargetBindsAtTheParticlesCurrentOffset) {
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  SceneObject& first = Point("First", Vec3(0, 0.5f, 3));
  SceneObject& second = Point("Second", Vec3(1, 0.5f, 3));
  ParticleRope& rope = Rope(truck, first, 3.0f);
  Step(5);
  const Vec3 end = rope.Points().back();
  // The new target is one unit to the side of the rope's end. Binding keeps that offset instead of
  // snapping the end onto the target, so the end must not move yet.
  rope.EndAttachment()->SetTarget(&second);
  Step(5);
  EXPECT_LT(Distance(rope.Points().back(), end), 1e-5f);
  second.GetTransform().SetPosition(Vec3(1.5f, 0.5f, 3.2f));
  Step(5);
  EXPECT_LT(Distance(rope.Points().back(), end + Vec3(0.5f, 0, 0.2f)), 1e-5f);
  // The old target no longer holds the rope.
  first.GetTransform().SetPosition(Vec3(-3, 0.5f, 3));
  Step(5);
  EXPECT_LT(Distance(rope.Points().back(), end + Vec3(0.5f, 0, 0.2f)), 1e-5f);
}

TEST_F(ParticleRopeTest, TheCursorSetsTheRestLengthExactlyWhileTheRopeRuns) {
  SceneObject& truck = Point("Truck", Vec3(0, 0.5f, 0));
  SceneObject& hook = Point("Hook", Vec3(0, 0.5f, 5));
  ParticleRope& rope = Rope(truck, hook, 5.0f);
  auto& cursor = *rope.Object().GetComponent<RopeCursor>();
  float expected = rope.RestLength();
  for (int i = 0; i < 300; ++i) {
    // The changes run +0.01, -0.02, +0.03, -0.04, +0.05 and then the same sizes with the signs
    // swapped, so the length returns to about 5 every ten frames.
    const float amount = 0.01f * static_cast<float>(1 + i % 5);
    expected = i % 2 == 0 ? rope.RestLength() + amount : rope.RestLength() - amount;
    cursor.ChangeLength(expected);
    Step();
    ASSERT_EQ(rope.RestLength(), expected);
  }
  const Vec3 end = rope.Points().back();
  // The targets are still 5 apart, so a rest length of 2 overstretches the rope. The cursor must
  // set it all the same.
  cursor.ChangeLength(2.0f);
  Step();
  EXPECT_EQ(rope.RestLength(), 2.0f);
  EXPECT_LT(Distance(rope.Points().back(), end), 1e-5f);  // the end keeps its attachment
}

/// A rope pinned at both ends laid through a pole: the pole pushes it aside and shows in the report.
class ContactReportTest : public RopeScene {
 protected:
  void Build() {
    SceneObject& left = Point("Left", Vec3(-2, 1, 0));
    SceneObject& right = Point("Right", Vec3(2, 1, 0));
    // The pole's axis is 0.1 off the line between the ends and its radius is 0.3, so the straight
    // rope starts inside it, and the shorter way out is towards negative z.
    pole = &Pole(0.0f, 0.1f, 0.3f);
    rope = &Rope(left, right, 4.2f);
    Solver().OnCollision.AddListener(&left, "record", [this](RopeSolver& solver, const std::vector<RopeContact>& c) {
      OnCollision(solver, c);
    });
  }
  void OnCollision(RopeSolver& solver, const std::vector<RopeContact>& contacts) {
    ++reports;
    EXPECT_EQ(&solver, &Solver());
    // Keeps a copy, because the tests read the contacts after Step() has returned.
    last = contacts;
  }

  SceneObject* pole = nullptr;
  ParticleRope* rope = nullptr;
  int reports = 0;
  std::vector<RopeContact> last;
};

TEST_F(ContactReportTest, APressedParticleReportsItsSimplexTheSeparationAndThePole) {
  Build();
  Step(20);
  EXPECT_EQ(reports, 20);
  RopeSolver& solver = Solver();
  const Collider* poleCollider = pole->GetComponent<Collider>();
  int touching = 0;
  for (const RopeContact& c : last) {
    ASSERT_EQ(solver.ColliderOf(c.collider), poleCollider);
    // A report may also hold particles that are near the pole without touching it, so those at 0.1
    // or more are left out.
    if (c.distance >= 0.1f) continue;
    ++touching;
    // The contact's simplex is an index into Simplices(), and the entry there is the particle's
    // index in the solver's arrays.
    const int particle = solver.Simplices()[static_cast<size_t>(c.simplex)];
    const Vec4 p = solver.Positions()[static_cast<size_t>(particle)];
    // The particle sits by the pole's surface as far as reported, pushed to the side away from its centre line.
    EXPECT_NEAR(std::hypot(p.x, p.z - 0.1f), 0.3f + rope->radius + c.distance, 0.02f);
    EXPECT_LT(p.z, 0.0f);
    // The bounds are strict: the first and last particles are pinned well away from the pole and
    // must not be among those touching.
    EXPECT_GT(particle, rope->SolverOffset());
    EXPECT_LT(particle, rope->SolverOffset() + static_cast<int>(rope->ParticleCount()) - 1);
  }
  EXPECT_GT(touching, 0);
  // Nothing passes through the pole.
  for (const Vec3& p : rope->Points()) EXPECT_GT(std::hypot(p.x, p.z - 0.1f), 0.3f + rope->radius - 0.02f);
}

TEST_F(ContactReportTest, TriggersAndLayersTheRopeDoesNotMeetMakeNoContacts) {
  Build();
  // Both poles stand in the rope's way. One is made a trigger, the other is put on a layer that
  // does not collide with the rope's.
  pole->GetComponent<Collider>()->SetTrigger(true);
  SceneObject& ghost = Pole(-1.0f, 0.0f, 0.3f);
  ghost.SetLayer(10);
  World().Layers().SetCollide(kRopeLayer, 10, false);
  Step(10);
  // A report comes on each step even when it holds no contacts.
  EXPECT_EQ(reports, 10);
  EXPECT_TRUE(last.empty());
  EXPECT_NEAR(rope->Points()[rope->ParticleCount() / 2].z, 0.0f, 0.05f);
}

TEST_F(ContactReportTest, TheRegistryForgetsADestroyedCollider) {
  Build();
  Step(5);
  ASSERT_FALSE(last.empty());
  // The handle is kept beyond the collider's life. Looking it up must then give null, as it must
  // for -1 and 1000.
  const int handle = last.front().collider;
  ASSERT_NE(Solver().ColliderOf(handle), nullptr);
  Destroy(*pole);
  Step(2);
  EXPECT_EQ(Solver().ColliderOf(handle), nullptr);
  EXPECT_EQ(Solver().ColliderOf(-1), nullptr);
  EXPECT_EQ(Solver().ColliderOf(1000), nullptr);
}

TEST(RopeTypes, EveryRopeComponentIsRegisteredWithItsDesignerFields) {
  // Registration has to come first, since the loop below finds the types by name.
  RegisterRopeTypes();
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"RopeSolver", {"substeps", "iterations", "gravityScale", "damping", "maxPullAcceleration", "catchUpSpeed"}},
      {"ParticleRope", {"length", "spacing", "radius", "particleMass", "contactOffset", "friction"}},
      {"RopeAttachment", {"target", "end", "particles"}},
      {"RopeCursor", {}},
      {"WrappingRope", {"frontEnd", "backEnd", "backPiece", "length", "radius", "catchUpSpeed"}},
  };
  for (const Case& c : cases) {
    const TypeInfo* info = Registry::Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    for (const char* field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << c.type << "." << field;
  }
}

}  // namespace
}  // namespace tl::testing
