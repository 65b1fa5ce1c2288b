#pragma once
// A base for steering a rigid body by touch: a finger went down, is held (with a speed), went up. The base
// does nothing; JoystickController steers from an on-screen joystick.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {
class Rigidbody;
}  // namespace tl

namespace tl::game {

class InputTypes : public Component {
 public:
  /// `pos` is a screen position in pixels (z = 0); `rb` the body to steer, or nullptr.
  virtual void TouchDown(Vec3 pos, Rigidbody* rb);
  virtual void TouchHold(Vec3 pos, Rigidbody* rb, float speed);
  virtual void TouchUp(Vec3 pos, Rigidbody* rb);
};

}  // namespace tl::game
