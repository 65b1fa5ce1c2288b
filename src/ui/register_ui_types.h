#pragma once

namespace tl {
/// Registers the game's interface components for scene data and calls by name.
void RegisterGameUiTypes();
}  // namespace tl
