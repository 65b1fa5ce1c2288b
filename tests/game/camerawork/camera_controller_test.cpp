// The camera controller: switching by status with the blend notice, and the view shake.
#include <gtest/gtest.h>

#include <array>

#include "game/camerawork/camera_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/application.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// The fixture builds a main camera whose brain blends for one second, three virtual cameras and a
// controller with one row per status. Tests run a first frame, set a status with a delay and run
// more frames. The controller rewrites the priorities, the brain blends to the highest, and the
// end of that blend raises the controller's notice. The shake test moves the live camera through
// the same objects.
class CameraControllerTest : public testing::HeadlessTest {
 protected:
  CameraControllerTest() {
    // A fixed seed makes random draws repeat from run to run.
    random::Seed(11);
    SceneObject& main = World().CreateObject("main camera");
    main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
    brain->blendTime = 1.0f;
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = World().CreateObject("virtual camera");
      o.GetTransform().SetPosition(Vec3(static_cast<float>(i) * 10.0f, 5, -5));
      cameras[i] = &o.AddComponent<VirtualCamera>();
      cameras[i]->priority = i == 0 ? 10 : 1;  // Camera1's camera is live from the start
    }
    controller = &World().CreateObject("cameras").AddComponent<CameraController>();
    controller->virtualCameras = {{CameraStatus::Camera1, cameras[0]},
                                  {CameraStatus::Camera2, cameras[1]},
                                  {CameraStatus::Camera3, cameras[2]}};
  }
  /// A listener that counts how often it is heard.
  struct Counter : Component {
    void Heard() { ++heard; }
    int heard = 0;
  };
  Counter& Listen() {
    Counter& counter = World().CreateObject("listener").AddComponent<Counter>();
    // The controller drops its listeners after a raise, so a counter made here reaches 1 at most;
    // hearing a later raise takes a new call.
    controller->onCameraBlendComplete.AddListener(&counter, &Counter::Heard);
    return counter;
  }
  std::array<int32_t, 3> Priorities() const {
    return {cameras[0]->priority, cameras[1]->priority, cameras[2]->priority};
  }

  CameraBrain* brain;
  VirtualCamera* cameras[3];
  CameraController* controller;
};

TEST_F(CameraControllerTest, ASwitchThatCausesNoBlendWaitsForEver) {
  Step();
  // The fixture never assigns this field: the controller has found the brain by itself in its
  // first frame.
  EXPECT_EQ(controller->brain.Get(), brain);
  Counter& counter = Listen();
  controller->SetCameraStatus(CameraStatus::Camera1, 0.0f);  // already live
  Advance(10.0);
  EXPECT_EQ(counter.heard, 0);
  EXPECT_EQ(controller->camStatus, CameraStatus::Camera1);
}

TEST_F(CameraControllerTest, OneBlendReleasesEveryWaitingRoutineAndAListenerHearsOnlyTheFirstRaise) {
  Step();
  controller->SetCameraStatus(CameraStatus::Camera1, 0.0f);  // waits beside the first frame's routine
  Counter& first = Listen();
  controller->SetCameraStatus(CameraStatus::Camera2, 0.5f);
  Advance(0.5);
  EXPECT_EQ(first.heard, 0);
  // The 0.5 s delay held the switch back; two more frames let the priorities change and the blend
  // start.
  Step(2);
  EXPECT_TRUE(brain->IsBlending());
  Advance(1.0);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(controller->onCameraBlendComplete.ListenerCount(), 0u);

  // Nothing is left waiting: a blend made without the controller is not reported.
  Counter& later = Listen();
  // 50 beats the live camera's 10, so the brain blends while no routine waits. The status change
  // below sets this camera back to 1 and Camera1's to 10, which causes the blend that is reported.
  cameras[2]->priority = 50;
  Advance(2.0);
  EXPECT_EQ(later.heard, 0);
  controller->SetCameraStatus(CameraStatus::Camera1, 0.0f);
  Advance(2.0);
  EXPECT_EQ(later.heard, 1);
}

struct StatusCase {
  CameraStatus status;
  std::array<int32_t, 3> priorities;
};

class StatusPriorities : public CameraControllerTest, public ::testing::WithParamInterface<StatusCase> {};

// None matches no row, so even the camera that was live drops to 1.
TEST_P(StatusPriorities, TheRequestedRowGetsTenAndEveryOtherOne) {
  Step();
  controller->SetCameraStatus(GetParam().status, 0.0f);
  Step();
  EXPECT_EQ(Priorities(), GetParam().priorities);
  EXPECT_EQ(controller->camStatus, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusPriorities,
                         ::testing::Values(StatusCase{CameraStatus::Camera1, {10, 1, 1}},
                                           StatusCase{CameraStatus::Camera2, {1, 10, 1}},
                                           StatusCase{CameraStatus::Camera3, {1, 1, 10}},
                                           StatusCase{CameraStatus::None, {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                           // Each case is named after its status, with the index as fallback for a
                           // status that has no name.
                           for (const auto& [name, status] : EnumNames<CameraStatus>::kNames)
                             if (status == info.param.status) return std::string(name);
                           return std::to_string(info.index);
                         });

TEST_F(CameraControllerTest, ACameraInSeveralRowsEndsWithItsLastRowsValue) {
  controller->virtualCameras.push_back({CameraStatus::Camera3, cameras[0]});
  Step();
  // Rows apply in order: this camera gets 1 from its Camera1 row, then 10 from the added Camera3
  // row, and the last write stands.
  controller->SetCameraStatus(CameraStatus::Camera3, 0.0f);
  Step();
  EXPECT_EQ(Priorities(), (std::array<int32_t, 3>{10, 1, 10}));
}

TEST_F(CameraControllerTest, ShakeIsNotRestartedWhilePlayingAndReturnsToTheFirstFramePosition) {
  Step();
  const Vec3 initial = cameras[0]->GetTransform().Position();
  const Vec3 moved(3, 4, 5);
  cameras[0]->GetTransform().SetPosition(moved);  // not where the shake returns to
  controller->Shake();
  Step(15);
  controller->Shake();  // still playing: ignored
  // 15 and 14 frames make 29, one short of the 30 that fill 0.5 s. Had the second call restarted
  // the shake, it would run on to frame 45 and the check after the next step would fail.
  Step(14);
  EXPECT_NE(cameras[0]->GetTransform().Position(), initial);
  Step();  // 0.5 s after the first shake
  EXPECT_EQ(cameras[0]->GetTransform().Position(), initial);
  Camera* main = Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_LT(Distance(main->GetTransform().Position(), initial), 1e-5f);  // the view follows the live camera
  Step(20);
  EXPECT_EQ(cameras[0]->GetTransform().Position(), initial);

  controller->Shake();  // a new shake can start once the last one stopped
  Step();
  EXPECT_NE(cameras[0]->GetTransform().Position(), initial);
}

}  // namespace
}  // namespace tl::game
