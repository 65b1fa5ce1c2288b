// The brain: cuts at the start, blends to the highest priority with its time and ease, follows the live camera.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Puts a camera and a brain on one object and adds virtual cameras that differ in place, priority
// and field of view. After a change of priority or state, the tests step the world and read which
// camera is live, whether a blend runs and where the real camera stands. The blend is linear and
// lasts one second, so progress is simply the share of its 60 frames that has passed.
class CameraBrainTest : public testing::HeadlessTest {
 protected:
  CameraBrainTest() {
    SceneObject& main = World().CreateObject("main camera");
    camera = &main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
    brain->blendTime = 1.0f;
    brain->blendEase = tween::Ease::Linear;
  }
  VirtualCamera& MakeVirtual(Vec3 position, int32_t priority, float fieldOfView = 60.0f) {
    SceneObject& o = World().CreateObject("virtual camera");
    o.GetTransform().SetPosition(position);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    v.fieldOfView = fieldOfView;
    return v;
  }
  Vec3 CameraPosition() const { return camera->GetTransform().Position(); }

  Camera* camera;
  CameraBrain* brain;
};

TEST_F(CameraBrainTest, CutsToTheHighestPriorityAtTheStartThenBlendsToANewOne) {
  VirtualCamera& low = MakeVirtual(Vec3(0, 0, 0), 1, 40.0f);
  VirtualCamera& high = MakeVirtual(Vec3(10, 0, 0), 10, 60.0f);
  Step();
  EXPECT_EQ(brain->LiveCamera(), &high);
  EXPECT_FALSE(brain->IsBlending());
  // There was no live camera to blend from, so the first choice is taken over whole, without
  // passing through any point between.
  EXPECT_EQ(CameraPosition(), Vec3(10, 0, 0));

  low.priority = 20;
  Step();  // the brain sees it late in this frame and starts from where the camera stands
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->LiveCamera(), &low);
  // 30 of 60 frames is halfway: x between 10 and 0 is 5, and the field of view between 60 and 40
  // is 50.
  Step(30);
  EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
  // After 59 frames the blend is still running; the sixtieth ends it on the target's exact values,
  // hence the equality checks below.
  Step(29);
  EXPECT_TRUE(brain->IsBlending());
  Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vec3(0.0f));
  EXPECT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroCuts) {
  brain->blendTime = 0.0f;
  VirtualCamera& a = MakeVirtual(Vec3(0.0f), 10);
  MakeVirtual(Vec3(5, 0, 0), 5);
  Step();
  // Falls below the other camera's 5, so the live camera changes and with no blend time arrives
  // within the same step.
  a.priority = 1;
  Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vec3(5, 0, 0));
}

TEST_F(CameraBrainTest, EqualPrioritiesKeepTheLiveCameraAndALostOneHandsOver) {
  VirtualCamera& a = MakeVirtual(Vec3(0.0f), 10);
  VirtualCamera& b = MakeVirtual(Vec3(5, 0, 0), 1);
  Step();
  EXPECT_EQ(brain->LiveCamera(), &a);
  // Only a strictly higher priority takes over; a tie must not make the view switch.
  b.priority = 10;
  Step();
  EXPECT_EQ(brain->LiveCamera(), &a);
  EXPECT_FALSE(brain->IsBlending());
  // Losing the live camera is handled like any other change: the next best is blended to, not cut
  // to.
  a.SetEnabled(false);
  Step();
  EXPECT_EQ(brain->LiveCamera(), &b);
  EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, TheLiveCameraIsFollowedAsItMoves) {
  VirtualCamera& a = MakeVirtual(Vec3(0.0f), 10);
  Step();
  // No blend is running, so the camera has to copy the live one's position and rotation each
  // frame, not just when it is chosen.
  a.GetTransform().SetPosition(Vec3(0, 3, 0));
  a.GetTransform().SetEuler(Vec3(30, 0, 0));
  Step();
  EXPECT_EQ(CameraPosition(), Vec3(0, 3, 0));
  EXPECT_LT(AngleBetween(camera->GetTransform().Rotation(), a.GetTransform().Rotation()), 1e-3f);
}

}  // namespace
}  // namespace tl
