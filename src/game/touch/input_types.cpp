/*
 * Empty defaults let a subclass override only the touch phases it needs, as JoystickController
 * does with TouchHold.
 */
#include "game/touch/input_types.h"

namespace tl::game {

void InputTypes::TouchDown(Vec3, Rigidbody*) {}
void InputTypes::TouchHold(Vec3, Rigidbody*, float) {}
void InputTypes::TouchUp(Vec3, Rigidbody*) {}

}  // namespace tl::game
