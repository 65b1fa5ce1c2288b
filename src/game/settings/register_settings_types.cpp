/*
 * Ties the three settings components to the names scene data uses for them, so changing a string
 * breaks scenes that contain it.
 */
#include "game/settings/register_settings_types.h"

#include "game/settings/dropdown_controller.h"
#include "game/settings/settings_switches.h"

namespace tl::game {

void RegisterSettingsTypes() {
  Registry::Register<DropdownController>("DropdownController");
  Registry::Register<DropdownHaptic>("DropdownHaptic");
  Registry::Register<DropdownSound>("DropdownSound");
}

}  // namespace tl::game
