#pragma once

namespace tl::game {
/// Registers the game-flow components and assets (game, frame-rate and level controllers, level data, the
/// money table) for scene data and calls by name.
void RegisterFlowTypes();
}  // namespace tl::game
