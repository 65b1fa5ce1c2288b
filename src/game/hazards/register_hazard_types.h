#pragma once

namespace tl::game {
/// Registers the level hazards for scene data and calls by name.
void RegisterHazardTypes();
}  // namespace tl::game
