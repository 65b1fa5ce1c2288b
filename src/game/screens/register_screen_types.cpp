/*
 * Ties component types to the text names they are looked up by. The strings stand apart from the
 * class names, so renaming a class must not change its string while data still uses it.
 */
#include "game/screens/register_screen_types.h"

#include "game/screens/attempt_stars.h"
#include "game/screens/level_name_text.h"
#include "game/screens/sparkle.h"
#include "game/screens/star.h"
#include "game/screens/star_controller.h"
#include "game/screens/ui_button_controller.h"
#include "game/screens/ui_controller.h"

namespace tl::game {

void RegisterScreenTypes() {
  Registry::Register<UIController>("UIController");
  Registry::Register<UIButtonController>("UIButtonController");
  // LevelText is declared in ui_button_controller.h, together with UIButtonController.
  Registry::Register<LevelText>("LevelText");
  Registry::Register<LevelNameText>("LevelNameText");
  Registry::Register<StarController>("StarController");
  Registry::Register<Star>("Star");
  Registry::Register<Sparkle>("Sparkle");
  Registry::Register<AttemptStars>("AttemptStars");
}

}  // namespace tl::game
