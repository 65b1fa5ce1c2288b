/*
 * Binds the joystick's type to the name it is registered under.
 */
#include "platform/input/register_input_types.h"

#include "platform/core/registry.h"
#include "platform/input/floating_joystick.h"

namespace tl {

void RegisterInputTypes() { Registry::Register<FloatingJoystick>("FloatingJoystick"); }

}  // namespace tl
