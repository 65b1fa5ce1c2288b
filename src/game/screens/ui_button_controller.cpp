/*
 * Passes presses of the continue and restart buttons to the UIController and disables the pressed
 * button until the next level load enables both again. The load event is what rearms them, so the
 * listener added in Start is essential. LevelText lives here too and rewrites its label at start
 * and on the same event.
 */
#include "game/screens/ui_button_controller.h"

#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/screens/ui_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tl::game {

void UIButtonController::Describe(TypeBuilder<UIButtonController>& type) {
  type.Field("continueButton", &UIButtonController::continueButton).Required()
      .Field("restartButton", &UIButtonController::restartButton).Required()
      .Method("ContinueButton", &UIButtonController::ContinueButton)
      .Method("RestartLevel", &UIButtonController::RestartLevel);
}

void UIButtonController::Start() {
  uiController = UIController::Request();
  if (continueButton) continueButton->onClick.AddListener(this, &UIButtonController::ContinueButton);
  if (restartButton) restartButton->onClick.AddListener(this, &UIButtonController::RestartLevel);
  if (LevelController* levels = LevelController::Instance())
    levels->onLevelLoaded.AddListener(this, &UIButtonController::EnableButtons);
}

// Disabling a button switches its press handling off; it stays visible.
void UIButtonController::ContinueButton() {
  if (uiController) uiController->IncreaseLevel();
  // Just the pressed button is disabled. The other still takes presses, and while a fade runs
  // UIController::FadeThrough drops them.
  if (continueButton) continueButton->SetEnabled(false);
}

void UIButtonController::RestartLevel() {
  if (uiController) uiController->RestartLevel();
  if (restartButton) restartButton->SetEnabled(false);
}

// Enables both without tracking which one was pressed, since either may have led to this load.
void UIButtonController::EnableButtons() {
  if (continueButton) continueButton->SetEnabled(true);
  if (restartButton) restartButton->SetEnabled(true);
}

void LevelText::Start() {
  _text = Object().GetComponent<ui::Text>();
  Refresh();
  if (LevelController* levels = LevelController::Instance()) levels->onLevelLoaded.AddListener(this, &LevelText::Refresh);
}

void LevelText::Refresh() {
  GameController* game = GameController::Instance();
  if (!game || !_text) return;
  // The stored level counts from 0, so level 0 reads "LEVEL 1". The cast comes before the
  // addition: 2147483647 becomes 2147483648 instead of overflowing.
  _shownLevel = static_cast<int64_t>(game->GetLevel()) + 1;  // 64 bits: the last 32-bit level still counts up
  _text->text = "LEVEL " + std::to_string(_shownLevel);
}

}  // namespace tl::game
