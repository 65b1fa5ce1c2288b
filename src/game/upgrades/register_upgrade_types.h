#pragma once

namespace tl::game {

/// Registers the upgrades, their widget, their controller and their effects.
void RegisterUpgradeTypes();

}  // namespace tl::game
