/*
 * Binds each interface component class to the string name that scene data and by-name calls use; a
 * name changed here must change in that data too.
 */
#include "ui/register_ui_types.h"

#include "ui/star.h"
#include "ui/star_controller.h"
#include "ui/ui_button_controller.h"
#include "ui/ui_controller.h"
#include "ui/win_stars.h"

namespace tl {

void RegisterGameUiTypes() {
  Registry::Register<UIController>("UIController");
  Registry::Register<UIButtonController>("UIButtonController");
  Registry::Register<LevelText>("LevelText");
  Registry::Register<StarController>("StarController");
  Registry::Register<Star>("Star");
  Registry::Register<WinStars>("WinStars");
}

}  // namespace tl
