// Joystick steering: the body's velocity becomes (horizontal, 0, vertical) of the joystick.
#include <gtest/gtest.h>

#include "game/touch/joystick_controller.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/rigidbody.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Gives each test a started controller with a joystick and a body already moving on all three
// axes, so a velocity left untouched differs from one set to zero.
class JoystickControllerTest : public testing::HeadlessTest {
 protected:
  JoystickControllerTest() {
    SceneObject& o = World().CreateObject("Player");
    body = &o.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    controller = &o.AddComponent<JoystickController>();
    controller->joystick = &World().CreateObject("Joystick").AddComponent<FloatingJoystick>();
    // The velocity is set after this first frame, so the frame cannot change it before the test
    // begins.
    Step();
    body->SetVelocity({3, -5, 2});
  }
  Rigidbody* body;
  JoystickController* controller;
};

// No finger is down, so the joystick reads zero, and that replaces the whole velocity, the -5 of
// the fall included.
TEST_F(JoystickControllerTest, AtRestStopsTheBodyIncludingItsFall) {
  controller->TouchHold({10, 10, 0}, body, 7.0f);
  EXPECT_EQ(body->Velocity(), Vec3(0.0f));
}

TEST_F(JoystickControllerTest, DeflectionBecomesGroundVelocityWhateverPosAndSpeed) {
  ScriptedInput script(Input::Of(World()));
  // The press gets a frame of its own because its position becomes the centre the later move is
  // measured from.
  script.PressFinger(0, {200, 500});
  Step();
  // The move is 30 pixels in x and -40 in y; a smaller screen y gives a positive z.
  script.MoveFinger(0, {230, 460});  // 100 pixels is full deflection: (0.3, 0.4)
  Step();
  controller->TouchHold({999, 999, 0}, body, 50.0f);
  const Vec3 v = body->Velocity();
  EXPECT_NEAR(v.x, 0.3f, 1e-5f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_NEAR(v.z, 0.4f, 1e-5f);
}

TEST_F(JoystickControllerTest, WithoutAJoystickTheBodyIsLeftAloneAndTheErrorLoggedOnce) {
  controller->joystick = nullptr;
  controller->TouchHold({}, body, 1.0f);
  controller->TouchHold({}, body, 1.0f);
  EXPECT_EQ(body->Velocity(), Vec3(3, -5, 2));
  EXPECT_EQ(CountLogged(LogKind::Error, "has no joystick"), 1);
  // There is no expectation here: the call only has to return without touching the null body.
  controller->TouchHold({}, nullptr, 1.0f);  // no body: nothing to steer
}

}  // namespace
}  // namespace tl::game
