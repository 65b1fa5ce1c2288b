// The floating joystick: deflection from the pointer's offset, and who holds it.
#include <gtest/gtest.h>

#include "platform/input/floating_joystick.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

TEST(JoystickDeflectionTest, Table) {
  struct Case {
    Vec2 offset;
    float range, deadZone;
    bool snap;
    Vec2 expected;
  };
  const Case cases[] = {
      {{50, 0}, 100, 0, false, {0.5f, 0}},        // right on the screen is positive
      {{0, -50}, 100, 0, false, {0, 0.5f}},       // up on the screen (y down) is positive
      {{300, -400}, 100, 0, false, {0.6f, 0.8f}},  // beyond the range: clamped to unit length
      {{5, 0}, 100, 0.1f, false, {0, 0}},          // inside the dead zone
      {{0, 0}, 100, 0, true, {0, 0}},
      {{60, 10}, 100, 0, true, {1, 0}},
      {{40, -45}, 100, 0, true, {1, 1}},
      {{-10, 70}, 100, 0, true, {0, -1}},
      {{50, 0}, 0, 0, false, {0, 0}},  // no range: no deflection rather than a division by zero
  };
  for (const Case& c : cases) {
    const Vec2 d = JoystickDeflection(c.offset, c.range, c.deadZone, c.snap);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.offset.x << "," << c.offset.y;
  }
}

class FloatingJoystickTest : public testing::HeadlessTest {
 protected:
  FloatingJoystickTest() {
    joystick = &World().CreateObject("Joystick").AddComponent<FloatingJoystick>();
    joystick->areaMax = {1.0f, 0.5f};  // the upper half of the 540 x 960 screen
    Step();
  }
  ScriptedInput Script() { return ScriptedInput(Input::Of(World())); }
  FloatingJoystick* joystick;
};

TEST_F(FloatingJoystickTest, FollowsTheFingerThatPressedInsideItsAreaUntilItLifts) {
  ScriptedInput script = Script();
  script.PressFinger(0, {100, 800});  // outside the area
  Step();
  EXPECT_FALSE(joystick->IsHeld());
  script.PressFinger(1, {200, 300});
  Step();
  EXPECT_TRUE(joystick->IsHeld());
  EXPECT_EQ(joystick->Center(), Vec2(200, 300));
  script.MoveFinger(1, {250, 300});
  script.MoveFinger(0, {0, 0});  // the other finger does not steer
  Step();
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
  EXPECT_EQ(joystick->HandlePosition(), Vec2(250, 300));
  script.ReleaseFinger(1);
  Step();
  EXPECT_FALSE(joystick->IsHeld());
  EXPECT_EQ(joystick->Deflection(), Vec2(0.0f));
}

TEST_F(FloatingJoystickTest, MouseHoldsItWhileTheButtonIsDown) {
  ScriptedInput script = Script();
  script.PressMouse({100, 100});
  Step();
  script.MoveMouse({100, 0});
  Step();
  EXPECT_FLOAT_EQ(joystick->Vertical(), 1.0f);
  script.ReleaseMouse();
  Step();
  EXPECT_FALSE(joystick->IsHeld());
  EXPECT_EQ(joystick->Deflection(), Vec2(0.0f));
}

}  // namespace
}  // namespace tl
