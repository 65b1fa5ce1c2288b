#pragma once

namespace tl::game {
/// Registers the game's interface components for scene data and calls by name.
void RegisterScreenTypes();
}  // namespace tl::game
