// Pointer presses over colliders: the nearest collider under the pointer gets the press, and the same
// objects get the release wherever the pointer is by then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

class PressRecorder final : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerPressed() override { log->push_back(Object().Name() + " pressed"); }
  void OnPointerReleased() override { log->push_back(Object().Name() + " released"); }
};

// A camera at z = -10 looking along +z: the screen's centre looks down the z axis.
class PointerPressesTest : public testing::HeadlessTest {
 protected:
  PointerPressesTest() : script(Input::Of(World())) {
    SceneObject& camera = World().CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
  }
  SceneObject& Box(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& o = World().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>();
    o.AddComponent<PressRecorder>().log = &log;
    return o;
  }
  std::vector<std::string> Frame() {
    log.clear();
    Step();
    return log;
  }

  using Log = std::vector<std::string>;
  const Vec2 centre{270, 480};
  const Vec2 corner{0, 0};
  ScriptedInput script;
  Log log;
};

TEST_F(PointerPressesTest, NearestColliderGetsThePressAndTheReleaseWhereverThePointerIsThen) {
  Box("Far", {0, 0, 5});
  Box("Near", {0, 0, 0}).GetComponent<BoxCollider>()->SetTrigger(true);  // triggers count
  Box("Aside", {4, 0, 0});
  Step();
  script.PressMouse(centre);
  EXPECT_EQ(Frame(), Log{"Near pressed"});
  script.MoveMouse(corner);
  EXPECT_EQ(Frame(), Log{});
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Log{"Near released"});
  script.PressMouse(corner);  // a miss delivers nothing, press or release
  EXPECT_EQ(Frame(), Log{});
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerPressesTest, IgnoreRaycastLayerIsSeenThrough) {
  Box("Glass", {0, 0, 0}).SetLayer(World().Layers().NameToLayer("Ignore Raycast"));
  Box("Wall", {0, 0, 3});
  Step();
  script.PressMouse(centre);
  EXPECT_EQ(Frame(), Log{"Wall pressed"});
}

TEST_F(PointerPressesTest, ColliderOnAChildOfABodyDeliversToBothObjects) {
  SceneObject& car = World().CreateObject("Car");
  car.AddComponent<Rigidbody>().SetKinematic(true);
  car.AddComponent<PressRecorder>().log = &log;
  Box("Shell", {0, 0, 0}, &car);
  Step();
  script.PressFinger(0, centre);
  EXPECT_EQ(Frame(), (Log{"Shell pressed", "Car pressed"}));
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), (Log{"Shell released", "Car released"}));
}

TEST_F(PointerPressesTest, TouchZeroIsThePointerAndItsLiftEndsThePress) {
  Box("Hook", {0, 0, 0});
  Step();
  script.PressFinger(4, corner);
  Step();
  script.PressFinger(5, centre);  // not touch 0: presses nothing
  EXPECT_EQ(Frame(), Log{});
  script.ReleaseFinger(4);
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(Frame(), Log{});  // finger 5 is touch 0 now, but it did not just touch down
  script.ReleaseFinger(5);
  Step(2);
  script.PressFinger(6, centre);
  EXPECT_EQ(Frame(), Log{"Hook pressed"});
  script.PressFinger(7, corner);  // another finger neither ends nor repeats the press
  EXPECT_EQ(Frame(), Log{});
  script.CancelFinger(6);
  EXPECT_EQ(Frame(), Log{"Hook released"});
}

TEST_F(PointerPressesTest, ObjectDestroyedDuringThePressGetsNoRelease) {
  SceneObject& hook = Box("Hook", {0, 0, 0});
  Step();
  script.PressMouse(centre);
  EXPECT_EQ(Frame(), Log{"Hook pressed"});
  Destroy(hook);
  Step();
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Log{});
}

}  // namespace
}  // namespace tl
