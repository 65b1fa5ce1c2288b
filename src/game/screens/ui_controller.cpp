/*
 * Turns game events into which screen objects are shown, and button presses into level changes.
 * Start looks up the other controllers and adds the listeners that drive the rest. Restart and
 * continue both go through FadeThrough, which changes the level at once or between two halves of a
 * fade. The level load event then reaches OnLevelLoaded, which puts the screens back for play. The
 * tween in fade_ is shared by both paths, so one running fade blocks either request.
 */
#include "game/screens/ui_controller.h"

#include <string>

#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/money_particle_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/screens/star_controller.h"
#include "game/touch/input_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tl::game {

namespace {
// An unset reference is skipped, so the handlers below can list their objects without checking
// each one.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UIController::Tutorials::Describe(RecordBuilder<Tutorials>& record) {
  record.Field("tutorial", &Tutorials::tutorial).Field("tutorialScene", &Tutorials::tutorialScene);
}

void UIController::Describe(TypeBuilder<UIController>& type) {
  type.Field("tutorialType", &UIController::tutorialType)
      .Field("tutorials", &UIController::tutorials)
      .Field("fadeOnComplete", &UIController::fadeOnComplete)
      .Field("inGameUIObjects", &UIController::inGameUIObjects).Required()
      .Field("levelEndUIObjects", &UIController::levelEndUIObjects).Required()
      .Field("winScreen", &UIController::winScreen).Required()
      .Field("loseScreen", &UIController::loseScreen).Required()
      .Field("tapToPlay", &UIController::tapToPlay).Required()
      .Field("levelEndFadeImage", &UIController::levelEndFadeImage).Required()
      .Field("moneyText", &UIController::moneyText).Required()
      .Field("tutorialParent", &UIController::tutorialParent).Required()
      .Field("hapticImage", &UIController::hapticImage).Required()
      .Field("restartButton", &UIController::restartButton).Required()
      .Method("IncreaseLevel", &UIController::IncreaseLevel)
      .Method("RestartLevel", &UIController::RestartLevel)
      .Method("SetMoneyText", &UIController::SetMoneyText)
      .Method("MuteHaptic", &UIController::MuteHaptic)
      .Method("SetStars", &UIController::SetStars, "count")
      .Method("ActivateTutorials", &UIController::ActivateTutorials, "active")
      .Method("SetInGameUI", &UIController::SetInGameUI, "active");
}

void UIController::Start() {
  _inputController = InputController::Request();
  gameController = GameController::Request();
  levelController = LevelController::Request();
  _starController = StarController::Request();
  if (levelController) {
    levelController->onLevelLoaded.AddListener(this, &UIController::OnLevelLoaded);
    levelController->onLevelLoaded.AddListener(this, &UIController::SetMoneyText);
  }
  if (gameController) {
    gameController->onComplete.AddListener(this, &UIController::LevelComplete);
    gameController->onFail.AddListener(this, &UIController::OnFail);
    gameController->onMoneyChanged.AddListener(this, &UIController::SetMoneyText);
  }
  if (_inputController) _inputController->onTouchStarted.AddListener(this, &UIController::FirstTouch);
  // This button isn't disabled after a press, unlike those of UIButtonController; during a fade,
  // the check in FadeThrough stops repeats.
  if (restartButton) restartButton->onClick.AddListener(this, &UIController::RestartLevel);
  // The burst is optional: without it, SetMoneyText shows the full amount.
  _moneyBurst = MoneyParticleController::Instance();
  if (_moneyBurst) _moneyBurst->onMoneyShown.AddListener(this, &UIController::SetMoneyText);
}

void UIController::OnLevelLoaded() {
  // The player's stored switch, so the icon is right from the first frame of a run.
  if (const GameData* data = gameController ? gameController->GetGameData() : nullptr) TintHapticIcon(data->hapticMuted);
  // From here on this undoes what the last level changed: a win or loss hid the in-game objects,
  // and a touch hid the tutorial parent.
  Show(inGameUIObjects, true);
  Show(levelEndUIObjects, false);
  Show(tapToPlay, true);
  Show(tutorialParent, true);
  if (_starController) _starController->ResetStars();
  // Entries are handled in order, so when two share a scene the later one decides. With
  // tutorialType Swirl, a Swirl entry followed by a Joystick entry for the same scene leaves it
  // hidden.
  for (const Tutorials& entry : tutorials) {
    Show(entry.tutorialScene, false);
    if (entry.tutorial == tutorialType) Show(entry.tutorialScene, true);
  }
}

// Runs at each touch start, not just the first, so a tutorial shown again through
// ActivateTutorials goes at the next touch. The position isn't needed.
void UIController::FirstTouch(Vec3) { Show(tutorialParent, false); }

void UIController::LevelComplete() {
  Show(inGameUIObjects, false);
  Show(levelEndUIObjects, true);
  // Both screens are set here and in OnFail, because OnLevelLoaded doesn't reset them and the
  // other may still be on from an earlier level.
  Show(winScreen, true);
  Show(loseScreen, false);
}

void UIController::OnFail() {
  Show(inGameUIObjects, false);
  Show(levelEndUIObjects, true);
  Show(winScreen, false);
  Show(loseScreen, true);
}

void UIController::ActivateTutorials(bool active) { Show(tutorialParent, active); }
void UIController::SetInGameUI(bool active) { Show(inGameUIObjects, active); }

void UIController::IncreaseLevel() { FadeThrough(false); }
void UIController::RestartLevel() { FadeThrough(true); }

void UIController::Advance(bool restart) {
  if (!gameController) return;
  if (restart) gameController->RestartLevel();
  else gameController->IncreaseLevel();
}

void UIController::FadeThrough(bool restart) {
  // With the fade off or no image set, the level changes before this call returns; otherwise it
  // changes when the first fade completes, one second later.
  if (!fadeOnComplete || !levelEndFadeImage) {
    Advance(restart);
    return;
  }
  if (fade_.IsPlaying()) return;  // a second tap would restart or advance twice
  ui::Image* fade = levelEndFadeImage.Get();
  // Alpha rises to 1 over one second, the level changes behind the opaque image, and a second fade
  // takes alpha back to 0 over another second.
  fade_ = tween::Fade(*fade, 1.0f, 1.0f)
              .OnComplete([this, fade, restart] {
                // The fade back is stored before Advance runs, so fade_ already holds it if the
                // level change leads to another request.
                fade_ = tween::Fade(*fade, 0.0f, 1.0f).SetLink(*this);
                Advance(restart);
              })
              .SetLink(*this);
}

void UIController::SetMoneyText() {
  if (!moneyText || !gameController) return;
  // The record already includes coins still flying. With 120 in the record and 20 in flight the
  // label reads "x100", and onMoneyShown calls this again to catch up.
  const std::int64_t landing = _moneyBurst ? _moneyBurst->MoneyInFlight() : 0;
  moneyText->text = "x" + std::to_string(gameController->GetGameData()->money - landing);
}

void UIController::MuteHaptic() {
  // This reads the switch and doesn't flip it, so the switch must have its new value before the
  // call.
  if (HapticFeedbackController* haptics = HapticFeedbackController::Request()) TintHapticIcon(haptics->mute);
}

void UIController::TintHapticIcon(bool muted) {
  if (hapticImage) hapticImage->color = muted ? kHapticMutedColor : kHapticOnColor;
}

// Passes the count on unchanged; StarController::SetStars limits it to the length of the row.
void UIController::SetStars(int count) {
  if (_starController) _starController->SetStars(count);
}

}  // namespace tl::game
