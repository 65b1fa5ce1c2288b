#pragma once
// Registers the player-input and camera components for scene data.
namespace tl {
void RegisterInputAndCameraTypes();
}  // namespace tl
