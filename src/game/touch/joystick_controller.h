#pragma once
// Steers a rigid body over the ground from a floating on-screen joystick: while held, the body moves at the
// joystick's deflection, (horizontal, 0, vertical) world units per second.
#include "game/touch/input_types.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/input/floating_joystick.h"

namespace tl::game {

class JoystickController final : public InputTypes {
 public:
  Ref<FloatingJoystick> joystick;

  static void Describe(TypeBuilder<JoystickController>& type);

  /// Sets `rb`'s linear velocity to (h, 0, v); `pos` and `speed` are not used.
  void TouchHold(Vec3 pos, Rigidbody* rb, float speed) override;

 private:
  log::Once missingJoystick_;
};

}  // namespace tl::game
