/*
 * Puts the upgrade components into the Registry, each under a string equal to its class name. The
 * strings are written by hand, so renaming a class does not change its registered name.
 */
#include "game/upgrades/register_upgrade_types.h"

#include "game/upgrades/upgrade_controller.h"
#include "game/upgrades/upgrade_effects.h"
#include "game/upgrades/upgrade_kinds.h"
#include "game/upgrades/upgrade_ui.h"

namespace tl::game {

void RegisterUpgradeTypes() {
  Registry::Register<UpgradeController>("UpgradeController");
  Registry::Register<UpgradeUI>("UpgradeUI");
  Registry::Register<ExampleUpgrade>("ExampleUpgrade");
  Registry::Register<WinchUpgrade>("WinchUpgrade");
  Registry::Register<RewardUpgrade>("RewardUpgrade");
  Registry::Register<BrakeUpgrade>("BrakeUpgrade");
  Registry::Register<TowBoost>("TowBoost");
  Registry::Register<RewardBoost>("RewardBoost");
}

}  // namespace tl::game
