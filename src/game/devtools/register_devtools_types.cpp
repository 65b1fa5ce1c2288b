/*
 * Enters each developer tool class in the registry under a fixed string. Scene data has to use
 * exactly these strings, so renaming one here means changing the data too.
 */
#include "game/devtools/register_devtools_types.h"

#include "game/devtools/debug_input.h"
#include "game/devtools/developer_overlay.h"
#include "game/devtools/fps_meter.h"
#include "game/devtools/frame_time_meter.h"
#include "game/devtools/on_screen_console.h"

namespace tl::game {

void RegisterDevtoolsTypes() {
  Registry::Register<OnScreenConsole>("OnScreenConsole");
  Registry::Register<FPSMeter>("FPSMeter");
  Registry::Register<FrameTimeMeter>("FrameTimeMeter");
  Registry::Register<DebugInput>("DebugInput");
  Registry::Register<DeveloperOverlay>("DeveloperOverlay");
}

}  // namespace tl::game
