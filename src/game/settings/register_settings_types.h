#pragma once

namespace tl::game {

/// The settings menu's components.
void RegisterSettingsTypes();

}  // namespace tl::game
