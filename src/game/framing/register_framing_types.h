#pragma once

namespace tl::game {
/// Registers the level framing for scene data.
void RegisterFramingTypes();
}  // namespace tl::game
