/*
 * Holds plain pointers to the components that registered themselves and picks the winning virtual
 * camera for the brains. The order of each list is the order of enabling, which decides the main
 * camera and ties.
 */
#include "platform/camera/camera_system.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/runtime.h"

namespace tl {

CameraSystem::CameraSystem(Runtime& runtime) : runtime_(runtime) {}

// Erasing keeps the order of the rest, so the next camera enabled becomes the main one.
void CameraSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }
void CameraSystem::Remove(VirtualCamera& camera) { std::erase(virtualCameras_, &camera); }
void CameraSystem::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

VirtualCamera* CameraSystem::HighestPriority(VirtualCamera* current) const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : virtualCameras_)
    if (!best || camera->priority >= best->priority) best = camera;  // later ones win ties
  // With priorities 10, 20, 20 the loop picks the third, but a current second one is kept. The
  // search drops a current camera that has since been disabled.
  if (best && current && current != best && current->priority == best->priority &&
      std::find(virtualCameras_.begin(), virtualCameras_.end(), current) != virtualCameras_.end())
    return current;
  return best;
}

void CameraSystem::LateFrame() {
  const auto deltaTime = static_cast<float>(runtime_.DeltaTime());
  // Brains do not enable or disable components, so the list holds still while they run.
  for (CameraBrain* brain : brains_) brain->Advance(*this, deltaTime);
}

}  // namespace tl
