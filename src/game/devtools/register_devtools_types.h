#pragma once

namespace tl::game {
/// Registers the developer tools for scene data and calls by name.
void RegisterDevtoolsTypes();
}  // namespace tl::game
