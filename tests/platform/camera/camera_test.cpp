// The main camera: which camera is main, rays through screen points and world-to-screen projection.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Checks the camera's geometry on a fixed screen of 540 by 960, whose centre is (270, 480). One
// test follows which camera counts as main while cameras are disabled, deactivated and destroyed.
// The others turn screen points into rays and world points into screen points, and compare both
// with the camera's own axes and with each other.
class CameraTest : public testing::HeadlessTest {
 protected:
  CameraTest() { app::SetScreenSize(540, 960); }
  Camera& MakeCamera(Vec3 position, Vec3 lookAt) {
    SceneObject& o = World().CreateObject("camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(lookAt);
    return o.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = MakeCamera(Vec3(0.0f), Vec3(0, 0, 1));
  Camera& second = MakeCamera(Vec3(0.0f), Vec3(0, 0, 1));
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);
  // The order goes by when a camera was enabled, not when it was made, so enabling the first again
  // puts it behind the second.
  EXPECT_EQ(Camera::Main(), &second);  // enabled again after the other
  // The second camera's component stays enabled, but its inactive object is enough to rule it out.
  second.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &first);
  Destroy(first.Object());
  Step();
  // The only camera left is on the inactive object, so there is no main one.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenCentreAndCornersGiveRaysAlongAndAroundTheViewAxis) {
  Camera& camera = MakeCamera(Vec3(0, 10, -10), Vec3(0.0f));
  const Transform& t = camera.GetTransform();
  const Ray centre = camera.ScreenPointToRay(Vec2(270, 480));
  EXPECT_LT(Distance(centre.direction, t.Forward()), 1e-5f);
  // Rays begin on the near plane, not at the camera's position.
  EXPECT_LT(Distance(centre.origin, t.Position() + t.Forward() * camera.nearClipPlane), 1e-4f);

  const Ray topLeft = camera.ScreenPointToRay(Vec2(0, 0));  // y grows downwards
  EXPECT_GT(Dot(topLeft.direction, t.Up()), 0.0f);
  EXPECT_LT(Dot(topLeft.direction, t.Right()), 0.0f);
  // The top edge is half the vertical field of view above the axis.
  const Ray top = camera.ScreenPointToRay(Vec2(270, 0));
  // The field of view is the vertical one, so half of it lies between the axis and the top edge at
  // the screen's middle column.
  EXPECT_NEAR(glm::degrees(std::acos(Dot(top.direction, t.Forward()))), camera.fieldOfView / 2, 1e-3f);
  EXPECT_NEAR(Length(topLeft.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, WorldToScreenAndBackMeetAtTheWorldPoint) {
  Camera& camera = MakeCamera(Vec3(2, 12, -9), Vec3(0, 0, 3));
  camera.fieldOfView = 50.0f;
  const Transform& t = camera.GetTransform();
  for (const Vec3 world : {Vec3(0.0f), Vec3(3, 0, 5), Vec3(-4, 1, 8), Vec3(1, -2, 20)}) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    // The z of a screen point is the depth along the view axis, not the straight distance to the
    // camera.
    EXPECT_NEAR(screen.z, Dot(world - t.Position(), t.Forward()), 1e-4f);
    const Ray ray = camera.ScreenPointToRay(Vec2(screen));
    const Vec3 toPoint = world - ray.origin;
    // Taking away the part along the ray leaves the distance from the point to the ray, so the
    // check holds at any depth.
    EXPECT_LT(Length(toPoint - Dot(toPoint, ray.direction) * ray.direction), 1e-3f) << world.x << " " << world.z;
  }
  const Vec3 ahead = camera.WorldToScreenPoint(t.Position() + 5.0f * t.Forward());
  EXPECT_LT(Distance(ahead, Vec3(270, 480, 5)), 1e-3f);
  // A point behind the camera is told apart only by its negative depth, so callers have to look at
  // z before using x and y.
  EXPECT_LT(camera.WorldToScreenPoint(t.Position() - t.Forward()).z, 0.0f);
  // This point lies beside the camera at depth zero, where the perspective division would divide
  // by zero; the result must still be finite.
  EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint(t.Position() + t.Right()).x));
}

}  // namespace
}  // namespace tl
