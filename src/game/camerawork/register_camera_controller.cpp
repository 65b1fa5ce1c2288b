/*
 * Ties the name "CameraController" to its class in the platform registry when called.
 */
#include "game/camerawork/register_camera_controller.h"

#include "game/camerawork/camera_controller.h"
#include "platform/core/registry.h"

namespace tl::game {

void RegisterCameraControllerTypes() { Registry::Register<CameraController>("CameraController"); }

}  // namespace tl::game
