// The game's input controller: which touches and mouse frames raise which of the four events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/touch/input_controller.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

/// Records every event of the controller as "started 10,20" and so on (z is checked to be 0).
class EventLog final : public Component {
 public:
  std::vector<std::string> events;
  void Listen(InputController& c) {
    c.onTouchStarted.AddListener(this, &EventLog::Started);
    c.onTouchMove.AddListener(this, &EventLog::Moved);
    c.onTouchStationary.AddListener(this, &EventLog::Stationary);
    c.onTouchEnded.AddListener(this, &EventLog::Ended);
  }
  void Started(Vec3 p) { Add("started", p); }
  void Moved(Vec3 p) { Add("moved", p); }
  void Stationary(Vec3 p) { Add("stationary", p); }
  void Ended(Vec3 p) { Add("ended", p); }

 private:
  void Add(const char* what, Vec3 p) {
    EXPECT_EQ(p.z, 0.0f);
    events.push_back(std::string(what) + " " + Format(p.x) + "," + Format(p.y));
  }
  static std::string Format(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

class InputControllerTest : public testing::HeadlessTest {
 protected:
  InputControllerTest() : script(Input::Of(World())) {
    SceneObject& o = World().CreateObject("Input");
    controller = &o.AddComponent<InputController>();
    log = &o.AddComponent<EventLog>();
    log->Listen(*controller);
    Step();  // starts the components
  }
  std::vector<std::string> Frame() {
    log->events.clear();
    Step();
    return log->events;
  }
  void OverInterface(std::vector<int> fingers) {
    Input::Of(World()).SetOverInterfaceTest(
        [fingers](int id) { return std::find(fingers.begin(), fingers.end(), id) != fingers.end(); });
  }

  using Events = std::vector<std::string>;
  ScriptedInput script;
  InputController* controller;
  EventLog* log;
};

TEST_F(InputControllerTest, OneFingerRaisesEachPhaseWithZeroDepth) {
  script.PressFinger(0, {10, 20});
  EXPECT_EQ(Frame(), Events{"started 10,20"});
  EXPECT_EQ(Frame(), Events{"stationary 10,20"});
  script.MoveFinger(0, {12.5f, 20});
  EXPECT_EQ(Frame(), Events{"moved 12.5,20"});
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), Events{"ended 12.5,20"});
  EXPECT_EQ(Frame(), Events{});
}

TEST_F(InputControllerTest, OnlyTheTouchDownOverTheInterfaceIsFiltered) {
  OverInterface({0});
  script.PressFinger(0, {5, 5});
  EXPECT_EQ(Frame(), Events{});
  EXPECT_EQ(Frame(), Events{"stationary 5,5"});
  script.MoveFinger(0, {6, 5});
  EXPECT_EQ(Frame(), Events{"moved 6,5"});
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), Events{"ended 6,5"});
}

TEST_F(InputControllerTest, TwoFingersRaiseNothingNotEvenTheEndOfOne) {
  script.PressFinger(0, {1, 1});
  EXPECT_EQ(Frame(), Events{"started 1,1"});
  script.PressFinger(1, {2, 2});
  EXPECT_EQ(Frame(), Events{});
  script.MoveFinger(0, {3, 3});
  EXPECT_EQ(Frame(), Events{});
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), Events{});
  // The remaining finger is touch 0 now, alone, and reports again.
  EXPECT_EQ(Frame(), Events{"stationary 2,2"});
}

TEST_F(InputControllerTest, CancelledTouchRaisesNothing) {
  script.PressFinger(0, {1, 1});
  Frame();
  script.CancelFinger(0);
  EXPECT_EQ(Frame(), Events{});
}

TEST_F(InputControllerTest, MouseRaisesStartedThenStationaryOrMovedThenEnded) {
  script.MoveMouse({100, 100});
  EXPECT_EQ(Frame(), Events{});
  script.PressMouse({0.5f, 200});
  EXPECT_EQ(Frame(), Events{"started 0.5,200"});
  // The first held frame compares with the position stored at the press.
  EXPECT_EQ(Frame(), Events{"stationary 0.5,200"});
  script.MoveMouse({0.5005f, 200});  // under the 0.001 pixel threshold
  EXPECT_EQ(Frame(), Events{"stationary 0.5005,200"});
  script.MoveMouse({0.5025f, 200});
  EXPECT_EQ(Frame(), Events{"moved 0.5025,200"});
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Events{"ended 0.5025,200"});
  EXPECT_EQ(controller->previousMousePosition, Vec3(0.5025f, 200, 0));
}

TEST_F(InputControllerTest, AMouseAndAFingerAreOnePointer) {
  // Down in the same frame: the finger leads, the mouse raises nothing until it is let go.
  script.PressFinger(0, {10, 10});
  script.PressMouse({300, 300});
  EXPECT_EQ(Frame(), Events{"started 10,10"});
  EXPECT_EQ(Frame(), Events{"stationary 10,10"});
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), Events{"ended 10,10"});
  EXPECT_EQ(Frame(), Events{}) << "the mouse is still held from before";
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Events{});

  // The mouse first: a finger that comes down meanwhile raises nothing.
  script.PressMouse({50, 60});
  EXPECT_EQ(Frame(), Events{"started 50,60"});
  script.PressFinger(0, {20, 20});
  EXPECT_EQ(Frame(), Events{"stationary 50,60"});
  script.ReleaseMouse();
  EXPECT_EQ(Frame(), Events{"ended 50,60"});
  script.ReleaseFinger(0);
  EXPECT_EQ(Frame(), Events{});
}

TEST_F(InputControllerTest, MousePressOverTheInterfaceKeepsThePreviousPositionForTheFirstHeldFrame) {
  script.MoveMouse({50, 50});
  Frame();
  EXPECT_EQ(controller->previousMousePosition, Vec3(50, 50, 0));
  OverInterface({Input::kMouseFingerId});
  script.PressMouse({50, 80});
  EXPECT_EQ(Frame(), Events{});
  EXPECT_EQ(controller->previousMousePosition, Vec3(50, 50, 0));
  // Held over the same point the press was at: still a move, measured from the frame before the press.
  EXPECT_EQ(Frame(), Events{"moved 50,80"});
  EXPECT_EQ(Frame(), Events{"stationary 50,80"});
}

}  // namespace
}  // namespace tl::game
