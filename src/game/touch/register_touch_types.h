#pragma once

namespace tl::game {
/// Registers the player-input components (input controller, input types, joystick) for scene data.
void RegisterTouchTypes();
}  // namespace tl::game
