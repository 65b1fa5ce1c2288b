/*
 * Gives the camera module's components the text names they are registered under, set apart from
 * their C++ class names.
 */
#include "platform/camera/register_camera_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/registry.h"

namespace tl {

void RegisterCameraTypes() {
  Registry::Register<Camera>("Camera");
  Registry::Register<VirtualCamera>("VirtualCamera");
  Registry::Register<CameraBrain>("CameraBrain");
}

}  // namespace tl
