#pragma once
// The settings dropdown: its button slides a column of entry buttons out from under it to their designed
// heights and back. The entries show at once when it opens and hide when the closing slide is over.
#include <vector>

#include "game/flow/singleton_for_template.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace tl::ui {
class Button;
}  // namespace tl::ui

namespace tl::game {

class DropdownController final : public SingletonForTemplate<DropdownController> {
 public:
  static void Describe(TypeBuilder<DropdownController>& type);

  Ref<ui::Button> _dropdownButton;
  std::vector<Ref<ui::Button>> _buttons;
  /// Length of one slide, seconds.
  float _animationDuration = 0.25f;

  /// Closes the menu if it is open (with the selection vibration, as a press would).
  void CloseMenu();
  bool IsOpened() const { return _isOpened; }

  void Start() override;

 private:
  void GetInitialPositions();
  void ResetPositions();
  void ToggleDropdown();
  /// Shows or hides every entry by `_isOpened`.
  void ToggleMenu();
  void SetPositions(bool enabled);

  /// Each entry's anchored position as designed, z = 0.
  std::vector<Vec3> _initialPositions;
  bool _isOpened = false;
  /// The slide of each entry in flight, so a new slide replaces it rather than fighting it.
  std::vector<tween::Tween> slides_;
};

}  // namespace tl::game
