/*
 * Lists the virtual camera as a candidate from OnEnable to OnDisable; it moves nothing itself,
 * since the brain reads its placement and lens.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_system.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace tl {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
  type.Field("priority", &VirtualCamera::priority).Field("fieldOfView", &VirtualCamera::fieldOfView);
}

void VirtualCamera::OnEnable() { GetRuntime().System<CameraSystem>().Add(*this); }

void VirtualCamera::OnDisable() {
  if (CameraSystem* cameras = GetRuntime().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

}  // namespace tl
