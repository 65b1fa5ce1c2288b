#include "game/touch/joystick_controller.h"

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace tl::game {

void JoystickController::Describe(TypeBuilder<JoystickController>& type) {
  type.Field("joystick", &JoystickController::joystick);
}

void JoystickController::TouchHold(Vec3, Rigidbody* rb, float) {
  if (!rb) return;
  if (!joystick) {
    // A designer error: leave the body alone rather than stop it, and say so once.
    missingJoystick_.Error("JoystickController on " + Object().Name() + " has no joystick");
    return;
  }
  rb->SetVelocity(Vec3(joystick->Horizontal(), 0.0f, joystick->Vertical()));
}

}  // namespace tl::game
