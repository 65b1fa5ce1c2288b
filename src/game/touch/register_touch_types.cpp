/*
 * Makes the input service and the steering components available to scene data by name.
 */
#include "game/touch/register_touch_types.h"

#include "game/touch/input_controller.h"
#include "game/touch/input_types.h"
#include "game/touch/joystick_controller.h"
#include "platform/core/registry.h"

namespace tl::game {

void RegisterTouchTypes() {
  Registry::Register<InputController>("InputController");
  // The base can be registered itself because its methods are empty rather than pure virtual.
  Registry::Register<InputTypes>("InputTypes");
  Registry::Register<JoystickController>("JoystickController");
}

}  // namespace tl::game
