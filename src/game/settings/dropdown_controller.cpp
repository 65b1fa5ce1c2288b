/*
 * Folds and unfolds a column of entry buttons around one open flag. The dropdown button and
 * CloseMenu both change that flag through ToggleDropdown, which then starts the slides. Opening
 * makes the entries active before they move, while closing leaves them visible and hides them
 * through a delayed call to ToggleMenu.
 */
#include "game/settings/dropdown_controller.h"

#include "game/feedback/haptic_feedback_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace tl::game {

namespace {
ui::RectTransform* RectOf(const Ref<ui::Button>& button) {
  return button ? button->Object().GetComponent<ui::RectTransform>() : nullptr;
}
}  // namespace

void DropdownController::Describe(TypeBuilder<DropdownController>& type) {
  // SetPositions invokes and cancels ToggleMenu by its name, so the string listed here and the
  // ones used there must stay the same.
  type.Field("_dropdownButton", &DropdownController::_dropdownButton).Required()
      .Field("_buttons", &DropdownController::_buttons)
      .Field("_animationDuration", &DropdownController::_animationDuration).AtLeast(0.0f)
      .Method("CloseMenu", &DropdownController::CloseMenu)
      .Method("ToggleMenu", &DropdownController::ToggleMenu);
}

void DropdownController::Start() {
  if (_dropdownButton) _dropdownButton->onClick.AddListener(this, &DropdownController::ToggleDropdown);
  // Both arrays are indexed in step with `_buttons` and sized only here, so the list must not grow
  // after Start.
  _initialPositions.assign(_buttons.size(), Vec3(0.0f));
  slides_.resize(_buttons.size());
  // The designed positions have to be read before the entries are folded, because folding
  // overwrites their heights.
  GetInitialPositions();
  ResetPositions();
  // The flag is still false at this point, so this call hides the entries.
  ToggleMenu();
}

void DropdownController::GetInitialPositions() {
  for (size_t j = 0; j < _buttons.size(); ++j) {
    if (const ui::RectTransform* rect = RectOf(_buttons[j])) {
      _initialPositions[j] = Vec3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f);
    }
  }
}

void DropdownController::ResetPositions() {
  // Folded under the dropdown button; each entry keeps its designed horizontal place.
  for (size_t j = 0; j < _buttons.size(); ++j) {
    if (ui::RectTransform* rect = RectOf(_buttons[j])) rect->anchoredPosition = Vec2(_initialPositions[j].x, 0.0f);
  }
}

void DropdownController::ToggleDropdown() {
  _isOpened = !_isOpened;
  if (HapticFeedbackController* haptics = HapticFeedbackController::Instance()) haptics->VibrateSelection();
  if (_isOpened) {
    ToggleMenu();
    SetPositions(true);
  } else {
    SetPositions(false);
  }
}

void DropdownController::ToggleMenu() {
  for (const Ref<ui::Button>& button : _buttons) {
    if (button) button->Object().SetActive(_isOpened);
  }
}

void DropdownController::SetPositions(bool enabled) {
  for (size_t j = 0; j < _buttons.size(); ++j) {
    ui::RectTransform* rect = RectOf(_buttons[j]);
    if (!rect) continue;
    slides_[j].Kill();
    // An entry designed at height -120 slides to -120 on opening and to 0 on closing; its
    // horizontal place is untouched.
    slides_[j] = tween::AnchorPosY(*rect, enabled ? _initialPositions[j].y : 0.0f, _animationDuration).SetLink(*this);
  }
  // Only the latest close may hide the entries: an earlier one's call would hide them in mid-slide.
  CancelInvoke("ToggleMenu");
  // Waits as long as the slide lasts, 0.25 seconds by default, so the entries stay visible until
  // they are folded.
  if (!enabled) Invoke("ToggleMenu", _animationDuration);
}

void DropdownController::CloseMenu() {
  if (_isOpened) ToggleDropdown();
}

}  // namespace tl::game
