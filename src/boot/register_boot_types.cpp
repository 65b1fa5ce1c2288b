/*
 * Ties each boot component class to the name that scene data uses.
 */
#include "boot/register_boot_types.h"

#include "boot/loading_scene.h"
#include "boot/vorlan_quorvex.h"

namespace tl {

void RegisterBootTypes() {
  Registry::Register<LoadingScene>("LoadingScene");
  Registry::Register<VorlanQuorvex>("VorlanQuorvex");
}

}  // namespace tl
