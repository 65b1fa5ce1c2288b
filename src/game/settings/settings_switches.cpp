/*
 * Connects two switch buttons to the mute flags held by the haptic and sound controllers. A press
 * vibrates, asks the controller to flip its flag and then redraws the icon from that flag, so
 * neither component keeps a state of its own that could drift from the controller's. Both also
 * read the flag one frame after starting.
 */
#include "game/settings/settings_switches.h"

#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/sound_controller.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tl::game {

namespace {
void VibrateSelection() {
  if (HapticFeedbackController* haptics = HapticFeedbackController::Instance()) haptics->VibrateSelection();
}
}  // namespace

void DropdownHaptic::Describe(TypeBuilder<DropdownHaptic>& type) {
  type.Field("_hapticButton", &DropdownHaptic::_hapticButton).Required()
      .Field("hapticImage", &DropdownHaptic::hapticImage).Required();
}

void DropdownHaptic::Start() {
  if (_hapticButton) _hapticButton->onClick.AddListener(this, &DropdownHaptic::ToggleHaptic);
  _hapticFeedbackController = HapticFeedbackController::Request();
  // Drawn at once for a flag that is already restored; the routine started next draws it again for
  // one restored later.
  SetHapticSprite();
  StartRoutine(RefreshAfterRestore());
}

Routine DropdownHaptic::RefreshAfterRestore() {
  co_await WaitFrame{};
  SetHapticSprite();
}

void DropdownHaptic::ToggleHaptic() {
  VibrateSelection();  // before the switch: turning vibration off still buzzes once, turning it on does not
  if (_hapticFeedbackController) _hapticFeedbackController->MuteHaptic();
  SetHapticSprite();
}

void DropdownHaptic::SetHapticSprite() {
  if (hapticImage && _hapticFeedbackController) hapticImage->SetActive(!_hapticFeedbackController->mute);
}

void DropdownSound::Describe(TypeBuilder<DropdownSound>& type) {
  type.Field("_soundButton", &DropdownSound::_soundButton).Required()
      .Field("_soundOn", &DropdownSound::_soundOn)
      .Field("_soundOff", &DropdownSound::_soundOff);
}

void DropdownSound::Start() { StartRoutine(WaitThenShow()); }

Routine DropdownSound::WaitThenShow() {
  // The button is connected ahead of the wait, so a press during that frame already counts.
  if (_soundButton) _soundButton->onClick.AddListener(this, &DropdownSound::ToggleSound);
  _soundController = SoundController::Request();
  // Until this wait is over the button keeps the sprite the scene gave it, unless it is pressed
  // first.
  co_await WaitFrame{};
  SetSoundSprite();
}

void DropdownSound::ToggleSound() {
  VibrateSelection();
  // The flag must flip before the sprite is chosen, or the button would show the state from before
  // the press.
  if (_soundController) _soundController->MuteAudio();
  SetSoundSprite();
}

void DropdownSound::SetSoundSprite() {
  ui::Image* image = _soundButton ? _soundButton->Object().GetComponent<ui::Image>() : nullptr;
  // Neither sprite is a required field, so one left unset is assigned as null.
  if (image && _soundController) image->sprite = _soundController->mute ? _soundOff : _soundOn;
}

}  // namespace tl::game
