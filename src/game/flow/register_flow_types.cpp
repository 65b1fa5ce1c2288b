/*
 * Ties type names to the flow classes, with components going through Register and assets through
 * RegisterAsset. The strings are the names that data and by-name calls use, so changing one breaks
 * what refers to it.
 */
#include "game/flow/register_flow_types.h"

#include "game/flow/fps_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_data.h"
#include "game/flow/money_per_level.h"
#include "game/flow/movement_controller.h"

namespace tl::game {

void RegisterFlowTypes() {
  Registry::Register<GameController>("GameController");
  Registry::Register<FPSController>("FPSController");
  Registry::RegisterAsset<MoneyPerLevel>("MoneyPerLevel");
  Registry::Register<LevelController>("LevelController");
  Registry::Register<LevelObject>("LevelObject");
  Registry::Register<MovementController>("MovementController");
  Registry::RegisterAsset<LevelData>("LevelData");
  Registry::RegisterAsset<LevelOrder>("LevelOrder");
}

}  // namespace tl::game
