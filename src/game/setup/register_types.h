#pragma once

namespace tl::game {
/// Registers every component and asset type of the game for scene data and calls by name: one line per
/// module, each calling that module's registration function.
void RegisterAllTypes();
}  // namespace tl::game
