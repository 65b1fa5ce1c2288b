// The hook: it slides over the drag surface at its own height, pays out and takes in exactly the change of its
// distance from the rope's pivot, grows its marker while held, turns with a wrapping rope's back piece, and
// stays where it was let go when no car is under it.
#include "game/flow/level_data.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/wrapping_rope.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class AnchorTest : public TowingWorld {
 protected:
  AnchorTest() { frameStep = 0.02; }
};

TEST_F(AnchorTest, TheRopeFollowsTheHooksDistanceFromThePivot) {
  BuildLevel("levels/templates/level_03.json");  // a particle rope
  Anchor& hook = *TowAt(0).Anchor();
  const ParticleRope& rope = *Level().GetComponentInChildren<ParticleRope>();
  const Vec3 start = hook.GetTransform().Position();
  const float length = rope.RestLength();
  const Vec3 pivot = hook.Rope()->LastCollisionPosition();
  ASSERT_EQ(pivot, rope.GetTransform().Position()) << "the rope pivots at its hitch";
  const Vec3 away = start + Vec3(-2.5f, 0, 2);  // clear of the pole
  DragHookTo(hook, away, false);
  const Vec3 dragged = hook.GetTransform().Position();
  EXPECT_FLOAT_EQ(dragged.y, start.y) << "only x and z follow the finger";
  EXPECT_LT(Distance(Vec3(dragged.x, 0, dragged.z), Vec3(away.x, 0, away.z)), 0.05f);
  EXPECT_NEAR(rope.RestLength() - length, Distance(dragged, pivot) - Distance(start, pivot), 1e-3f);

  const Vec3 back = start + Vec3(0.5f, 0, 1);
  fingers->MoveFinger(0, ScreenOf(back));
  Step(3);
  const Vec3 now = hook.GetTransform().Position();
  EXPECT_NEAR(rope.RestLength() - length, Distance(now, pivot) - Distance(start, pivot), 1e-3f)
      << "coming closer takes rope in";

  // Let go over no car: the hook stays, loose, with the rope at its dragged length.
  fingers->ReleaseFinger(0);
  Step(5);
  EXPECT_FALSE(hook.IsAttached());
  EXPECT_EQ(hook.GetTransform().Position(), now);
  EXPECT_NEAR(rope.RestLength() - length, Distance(now, pivot) - Distance(start, pivot), 1e-3f);
}

TEST_F(AnchorTest, TheMarkerGrowsWhileHeldAndShrinksBackFromWhereverItGot) {
  BuildLevel("levels/templates/level_01.json");
  Anchor& hook = *TowAt(0).Anchor();
  SceneObject& marker = *hook._anchorSprite;
  const Vec3 resting = marker.GetTransform().LocalScale();
  fingers->PressFinger(0, ScreenOf(hook.GetTransform().Position()));
  Step(static_cast<int>(0.3 / frameStep) + 2);
  EXPECT_LT(Distance(marker.GetTransform().LocalScale(), resting * 1.3f), 1e-4f);
  fingers->ReleaseFinger(0);
  Step();
  fingers->PressFinger(0, ScreenOf(hook.GetTransform().Position()));
  Step(8);
  fingers->ReleaseFinger(0);
  Step(2);
  const float halfway = marker.GetTransform().LocalScale().x / resting.x;
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, 1.3f);
  Step(static_cast<int>(0.3 / frameStep) + 1);
  EXPECT_LT(Distance(marker.GetTransform().LocalScale(), resting), 1e-4f);
}

TEST_F(AnchorTest, AFingerThirtyPixelsOffAHookPicksUpThatHookInEveryLevel) {
  ASSERT_EQ(app::ScreenWidth(), 540);
  ASSERT_EQ(app::ScreenHeight(), 960);
  constexpr int kDirections = 8;
  const int carLayer = World().Layers().NameToLayer("TargetCar");
  for (int d = 0; d < kDirections; ++d) {
    // Every level afresh for each direction: a held hook comes to the finger, and may hook a car it reaches.
    const float angle = 2.0f * glm::pi<float>() * static_cast<float>(d) / kDirections;
    ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
      const std::vector<Tow*> tows = holder.GetComponentsInChildren<Tow>();
      for (size_t t = 0; t < tows.size(); ++t) {
        Anchor& hook = *tows[t]->Anchor();
        if (hook.IsAttached()) continue;
        const Vec2 finger = ScreenOf(hook.GetTransform().Position()) + 30.0f * Vec2(std::cos(angle), std::sin(angle));
        // A hook may stand beside a car: a press on the car's body is no press on the hook.
        const Ray ray = Camera::Main()->ScreenPointToRay(finger);
        RaycastHit hit;
        if (PhysicsWorld::Of(World()).Raycast(ray.origin, ray.direction, 1000.0f, ~0u, true, hit) &&
            hit.collider->Object().Layer() == carLayer)
          continue;
        fingers->PressFinger(0, finger);
        Step(2);
        EXPECT_TRUE(hook.IsDragging()) << level.levelName << ", hook " << t << ", " << d << "/8 of a turn";
        for (const Tow* other : tows) {
          if (other == tows[t]) continue;
          EXPECT_FALSE(other->Anchor()->IsDragging()) << level.levelName << ": the others stay";
        }
        fingers->ReleaseFinger(0);
        Step(2);
      }
    });
  }
}

TEST_F(AnchorTest, TheHookModelTurnsWithAWrappingRopesBackPieceOnly) {
  BuildLevel("levels/templates/level_04.json");
  Anchor& hook = *TowAt(0).Anchor();
  DragHookTo(hook, hook.GetTransform().Position() + Vec3(-1, 0, 3), false);
  const SceneObject& piece = *hook.Rope()->BackPiece();
  EXPECT_LT(AngleBetween(hook._hook->GetTransform().Rotation(), piece.GetTransform().Rotation() * AngleAxis(90, axis::kUp)),
            0.01f);
  fingers->ReleaseFinger(0);
  Step();

  Destroy(Level());
  Step();
  BuildLevel("levels/templates/level_03.json");
  Anchor& particleHook = *TowAt(0).Anchor();
  const Quat own = particleHook._hook->GetTransform().Rotation();
  DragHookTo(particleHook, particleHook.GetTransform().Position() + Vec3(-1, 0, 3));
  EXPECT_EQ(particleHook._hook->GetTransform().Rotation(), own) << "a particle rope has no back piece";
}

}  // namespace
}  // namespace tl::testing
