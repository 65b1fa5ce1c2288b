#pragma once

namespace tl {
/// Registers the loading scene and the level-event reporter for scene data.
void RegisterBootTypes();
}  // namespace tl
