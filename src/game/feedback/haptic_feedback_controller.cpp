/*
 * Plays phone vibrations on request. The named presets all pass through Vibrate, which applies the
 * mute switch and the rate limit, while a constant vibration checks only the mute switch. Start
 * reads the switch from the game record and MuteHaptic writes it back, through the controller that
 * Start looked up.
 */
#include "game/feedback/haptic_feedback_controller.h"

#include "game/flow/game_controller.h"

namespace tl::game {

void HapticFeedbackController::Describe(TypeBuilder<HapticFeedbackController>& type) {
  type.Field("minimumDurationBetweenHaptics", &HapticFeedbackController::minimumDurationBetweenHaptics)
      .Field("continuousHapticMinTime", &HapticFeedbackController::continuousHapticMinTime)
      .Field("mute", &HapticFeedbackController::mute)
      .Field("continuousIntensity", &HapticFeedbackController::continuousIntensity)
      .Field("continuousSharpness", &HapticFeedbackController::continuousSharpness)
      .Method("VibrateSelection", &HapticFeedbackController::VibrateSelection)
      .Method("VibrateSuccess", &HapticFeedbackController::VibrateSuccess)
      .Method("VibrateWarning", &HapticFeedbackController::VibrateWarning)
      .Method("VibrateFailure", &HapticFeedbackController::VibrateFailure)
      .Method("VibrateLight", &HapticFeedbackController::VibrateLight)
      .Method("VibrateMedium", &HapticFeedbackController::VibrateMedium)
      .Method("VibrateHeavy", &HapticFeedbackController::VibrateHeavy)
      .Method("VibrateRigid", &HapticFeedbackController::VibrateRigid)
      .Method("VibrateSoft", &HapticFeedbackController::VibrateSoft)
      .Method("MuteHaptic", &HapticFeedbackController::MuteHaptic)
      .Method("StopContinuesHaptic", &HapticFeedbackController::StopContinuesHaptic);
}

float HapticFeedbackController::Now() const { return static_cast<float>(GetRuntime().Time()); }

void HapticFeedbackController::Start() {
  gameController = GameController::Request();
  const GameData* data = gameController ? gameController->GetGameData() : nullptr;
  // Only a muted record changes anything here; an unmuted one leaves `mute` as the scene set it.
  if (data && data->hapticMuted) {
    mute = true;
    StopContinuesHaptic();
  }
}

void HapticFeedbackController::Update() {
  if (isContinuousHapticRunning && Now() - lastOrderTime > continuousHapticMinTime) StopContinuesHaptic();
}

void HapticFeedbackController::Vibrate(HapticPreset preset) {
  if (mute) return;
  // A preset that comes too soon is dropped, not queued, and does not restart the wait: with a
  // limit of 0.05 s, after one at 10.00 a call at 10.03 is lost and one at 10.06 plays.
  if (minimumDurationBetweenHaptics > 0.0f && Now() - lastHapticTime < minimumDurationBetweenHaptics) return;
  haptics::PlayPreset(preset);
  lastHapticTime = Now();
}

void HapticFeedbackController::MuteHaptic() {
  mute = !mute;
  // Without a controller or a record the switch still turns, but the choice is not stored.
  if (GameData* data = gameController ? gameController->GetGameData() : nullptr) data->hapticMuted = mute;
  if (mute) StopContinuesHaptic();
}

void HapticFeedbackController::VibrateContinuous(float duration, float intensity, float sharpness) {
  if (mute) return;
  haptics::PlayConstant(intensity, sharpness, duration);
}

void HapticFeedbackController::StopContinuesHaptic() {
  haptics::Stop();
  isContinuousHapticRunning = false;
}

}  // namespace tl::game
