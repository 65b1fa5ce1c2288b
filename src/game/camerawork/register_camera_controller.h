#pragma once

namespace tl::game {
/// Registers the game's camera controller for scene data and calls by name.
void RegisterCameraControllerTypes();
}  // namespace tl::game
