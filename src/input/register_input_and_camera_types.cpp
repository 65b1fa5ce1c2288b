/*
 * Enters the input and camera types in the registry under strings equal to their class names, so
 * renaming a string changes what a lookup must ask for.
 */
#include "input/register_input_and_camera_types.h"

#include "input/camera_controller.h"
#include "input/input_controller.h"
#include "input/input_types.h"
#include "input/joystick_controller.h"
#include "platform/core/registry.h"

namespace tl {

void RegisterInputAndCameraTypes() {
  Registry::Register<InputController>("InputController");
  Registry::Register<InputTypes>("InputTypes");
  Registry::Register<JoystickController>("JoystickController");
  Registry::Register<CameraController>("CameraController");
}

}  // namespace tl
