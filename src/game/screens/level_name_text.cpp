/*
 * Copies the current level's name into the text component on the same object, at start and on
 * level loads.
 */
#include "game/screens/level_name_text.h"

#include "game/flow/level_controller.h"
#include "game/flow/level_data.h"
#include "platform/ui/text.h"

namespace tl::game {

void LevelNameText::Start() {
  _text = Object().GetComponent<ui::Text>();
  // A level loaded before the listener is added would otherwise stay unnamed until the next load.
  Refresh();
  if (LevelController* levels = LevelController::Instance()) {
    levels->onLevelLoaded.AddListener(this, &LevelNameText::Refresh);
  }
}

void LevelNameText::Refresh() {
  const LevelController* levels = LevelController::Instance();
  if (!_text || !levels || !levels->CurrentLevelData()) return;
  _text->text = levels->CurrentLevelData()->levelName;
}

}  // namespace tl::game
