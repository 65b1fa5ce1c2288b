#pragma once
// A button: presses that start and end over it raise `onClick` (listeners from code or scene data) while it
// is interactable. Its target image is tinted while pressed and when not interactable.
#include "platform/core/registry.h"
#include "platform/render/render_math.h"

namespace tl::ui {

class Image;

class Button final : public Component {
 public:
  static void Describe(TypeBuilder<Button>& type);

  Event<> onClick;
  bool interactable = true;
  /// The image that is tinted; none: the image on the button's own object.
  Image* targetGraphic = nullptr;
  render::Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
  render::Color disabledTint{0.75f, 0.75f, 0.75f, 0.6f};

  /// The tint the target image is drawn with now.
  render::Color CurrentTint() const;
  bool IsPressed() const { return pressed_; }
  Image* Graphic() const;

 private:
  friend class EventSystem;
  bool pressed_ = false;
};

}  // namespace tl::ui
