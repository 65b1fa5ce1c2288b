/*
 * Binds the core classes to their names, with components going through Register and data assets
 * through RegisterAsset.
 */
#include "core/register_core_types.h"

#include "core/fps_controller.h"
#include "core/game_controller.h"
#include "core/level_controller.h"
#include "core/level_data.h"
#include "core/money_per_level.h"
#include "core/movement_controller.h"

namespace tl {

void RegisterCoreTypes() {
  // Data finds a type by this string, so renaming a class must leave the string as it is.
  Registry::Register<GameController>("GameController");
  Registry::Register<FPSController>("FPSController");
  Registry::RegisterAsset<MoneyPerLevel>("MoneyPerLevel");
  Registry::Register<LevelController>("LevelController");
  Registry::Register<LevelObject>("LevelObject");
  Registry::Register<MovementController>("MovementController");
  Registry::RegisterAsset<LevelData>("LevelData");
  Registry::RegisterAsset<LevelOrder>("LevelOrder");
}

}  // namespace tl
