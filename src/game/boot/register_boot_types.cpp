/*
 * Ties each boot component's C++ type to the string name it is registered under.
 */
#include "game/boot/register_boot_types.h"

#include "game/boot/loading_scene.h"
#include "game/boot/vorlan_quorvex.h"

namespace tl::game {

void RegisterBootTypes() {
  Registry::Register<LoadingScene>("LoadingScene");
  Registry::Register<VorlanQuorvex>("VorlanQuorvex");
}

}  // namespace tl::game
