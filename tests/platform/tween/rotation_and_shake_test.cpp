// Rotations the shortest way, look-at with an up vector, and the position shake.
#include <cmath>

#include "platform/core/application.h"
#include "tween_fixture.h"

namespace tl::tween {
namespace {

// Runs rotation, look-at and shake tweens frame by frame on scene objects and inspects the
// transform as it changes, not just where it ends. The turn from 350 to 10 degrees covers 20
// degrees through 0, so its distance from 0 stays within 10 unless it goes the long way through
// 180. The shake tests share a fixture that seeds the random generator first, which makes their
// offsets repeatable.
TEST_F(TweenTest, RotationToEulerAnglesTakesTheShortestWay) {
  SceneObject& car = Make();
  car.GetTransform().SetEuler(Vec3(0, 350, 0));
  const Tween turn = Rotate(car, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  float furthest = 0.0f;  // from 0 degrees, either way
  while (turn.IsPlaying()) {
    Step();
    // The signed difference folds the wrap at 360, so a heading of 350 counts as 10 away from 0.
    furthest = std::max(furthest, std::abs(DeltaAngle(0.0f, car.GetTransform().Euler().y)));
  }
  EXPECT_LE(furthest, 10.0f + 1e-3f);
  EXPECT_NEAR(car.GetTransform().Euler().y, 10.0f, 1e-3f);

  car.GetTransform().SetEuler(Vec3(0, 350, 0));
  Rotate(car, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  // Half of the 60 frames with a linear ease covers 10 of the 20 degrees, which is heading 0.
  Step(30);
  EXPECT_NEAR(std::abs(DeltaAngle(0.0f, car.GetTransform().Euler().y)), 0.0f, 0.05f);
}

TEST_F(TweenTest, RotationBySpeedTakesAngleOverSpeed) {
  SceneObject& car = Make();
  // With a speed-based tween the last argument is degrees per second: 90 / 45 = 2 s, or 120
  // frames.
  const Tween turn = Rotate(car, Vec3(0, 90, 0), 45.0f).SetSpeedBased();
  EXPECT_EQ(FramesUntilDone(turn), 120);
}

TEST_F(TweenTest, LookAtEndsFacingThePointWithTheGivenUp) {
  SceneObject& handle = Make(Vec3(1, 2, 3));
  handle.GetTransform().SetEuler(Vec3(0, 200, 30));
  const Vec3 point(4, 6, 3);
  // Deliberately not square to the final forward axis, which is (3, 4, 0) / 5, so the expected up
  // has to be projected below.
  const Vec3 up = glm::normalize(Vec3(0, 0.2f, 1));
  const Tween look = LookAt(handle, point, up, 0.5f);
  FramesUntilDone(look);
  const Transform& t = handle.GetTransform();
  EXPECT_LT(Distance(t.Forward(), glm::normalize(point - t.Position())), 1e-4f);
  // The up axis is the given up made square to the forward axis.
  const Vec3 expectedUp = glm::normalize(up - Dot(up, t.Forward()) * t.Forward());
  EXPECT_LT(Distance(t.Up(), expectedUp), 1e-4f);
}

class ShakeTest : public TweenTest {
 protected:
  ShakeTest() { random::Seed(7); }
};

TEST_F(ShakeTest, EndsWhereItStartedAndStaysWithinItsStrength) {
  SceneObject& camera = Make(Vec3(0.25f, 10, -8));
  const Vec3 rest = camera.GetTransform().LocalPosition();
  const Vec3 strength(1.0f, 0.5f, 0.0f);
  const Tween shake = ShakePosition(camera, 0.5f, strength, 10, 90.0f, false, true).OnComplete(Note("done"));
  float moved = 0.0f;
  int frames = 0;
  while (shake.IsPlaying()) {
    Step();
    ++frames;
    const Vec3 offset = camera.GetTransform().LocalPosition() - rest;
    moved = std::max(moved, Length(offset));
    EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
    EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
    // An axis with zero strength must not move at all, hence the exact comparison.
    EXPECT_EQ(offset.z, 0.0f);
  }
  EXPECT_EQ(frames, 30);
  // Without a lower bound, a shake that never moved the camera would pass the checks in the loop.
  EXPECT_GT(moved, 0.1f);
  EXPECT_EQ(camera.GetTransform().LocalPosition(), rest);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ShakeTest, SnappingKeepsWholeUnitsAndFadeOutDiesAway) {
  SceneObject& camera = Make();
  ShakePosition(camera, 1.0f, Vec3(3.0f), 10, 90.0f, true, true);
  float early = 0.0f;
  float late = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    const Vec3 p = camera.GetTransform().LocalPosition();
    EXPECT_EQ(p, Vec3(std::round(p.x), std::round(p.y), std::round(p.z))) << frame;
    (frame <= 20 ? early : late) = std::max(frame <= 20 ? early : late, Length(p));
  }
  // Compares the largest offset of the first 20 frames with the largest of the remaining 40.
  EXPECT_GT(early, late);
  EXPECT_EQ(camera.GetTransform().LocalPosition(), Vec3(0.0f));
}

}  // namespace
}  // namespace tl::tween
