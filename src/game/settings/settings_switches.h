#pragma once
// The switches in the settings menu. Each press plays the selection vibration, flips a mute switch kept in
// the player's record and refreshes the switch's icon: DropdownSound swaps its button's sprite between
// on and off, DropdownHaptic shows its "vibration on" icon only while vibration is on.
#include <memory>

#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace tl::render {
class Sprite;
}  // namespace tl::render

namespace tl::ui {
class Button;
}  // namespace tl::ui

namespace tl::game {

class HapticFeedbackController;
class SoundController;

class DropdownHaptic final : public Component {
 public:
  static void Describe(TypeBuilder<DropdownHaptic>& type);

  Ref<ui::Button> _hapticButton;
  /// Shown while vibration is on.
  Ref<SceneObject> hapticImage;

  void Start() override;

 private:
  void ToggleHaptic();
  void SetHapticSprite();
  /// The haptic controller restores the stored switch at its own first frame, which may come after this
  /// one's: the icon is read again a frame later.
  Routine RefreshAfterRestore();

  Ref<HapticFeedbackController> _hapticFeedbackController;
};

class DropdownSound final : public Component {
 public:
  static void Describe(TypeBuilder<DropdownSound>& type);

  Ref<ui::Button> _soundButton;
  /// Sprites of the button's image with sound on and off.
  std::shared_ptr<render::Sprite> _soundOn;
  std::shared_ptr<render::Sprite> _soundOff;

  void Start() override;

 private:
  void ToggleSound();
  void SetSoundSprite();
  Routine WaitThenShow();

  Ref<SoundController> _soundController;
};

}  // namespace tl::game
