#include "game/devtools/register_devtools_types.h"

#include "game/devtools/on_screen_console.h"

namespace tl::game {

void RegisterDevtoolsTypes() { Registry::Register<OnScreenConsole>("OnScreenConsole"); }

}  // namespace tl::game
