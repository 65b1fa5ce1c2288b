/*
 * Enters both framing components in the registry, each under the same name as its class.
 */
#include "game/framing/register_framing_types.h"

#include "game/framing/level_framer.h"
#include "game/framing/level_framing.h"
#include "platform/core/registry.h"

namespace tl::game {

void RegisterFramingTypes() {
  Registry::Register<LevelFramer>("LevelFramer");
  Registry::Register<LevelFraming>("LevelFraming");
}

}  // namespace tl::game
