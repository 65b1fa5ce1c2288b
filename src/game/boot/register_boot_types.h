#pragma once

namespace tl::game {
/// Registers the loading scene and the level-event reporter for scene data.
void RegisterBootTypes();
}  // namespace tl::game
