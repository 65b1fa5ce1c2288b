#pragma once

namespace tl {
/// Registers the game-flow components and assets (game, frame-rate and level controllers, level data, the
/// money table) for scene data and calls by name.
void RegisterCoreTypes();
}  // namespace tl
