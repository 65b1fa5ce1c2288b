#pragma once
// Registers the camera module's component types for scene data.
namespace tl {
void RegisterCameraTypes();
}  // namespace tl
