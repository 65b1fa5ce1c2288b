#pragma once
// The interface event system: answers "is the pointer (or finger N) over an interface element" for the
// input layer, and routes the pointer to the widgets: a press that starts and ends over the same interactable
// button clicks it; a press that moves on a scroll view drags it (and clicks nothing); a press on a text field
// gives it the keyboard until Enter or a press elsewhere. It takes its turn in the input phase, right after
// the input system.
#include "platform/core/frame_system.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tl {
class Runtime;
class SceneObject;
}  // namespace tl

namespace tl::ui {

class Button;
class InputField;
class ScrollView;

class EventSystem final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 210;
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;
  static EventSystem& Of(Runtime& runtime);

  /// The topmost element that catches the pointer at a screen point (pixels, y down), or nullptr.
  SceneObject* HitTest(Vec2 screenPoint) const;
  bool IsOverInterface(Vec2 screenPoint) const { return HitTest(screenPoint) != nullptr; }
  /// Finger `fingerId`, or the mouse for the input layer's mouse id.
  bool IsFingerOverInterface(int fingerId) const;

  void ReadInput() override;

 private:
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  void Cancel();

  Runtime& runtime_;
  Ref<Button> pressed_;
  Ref<ScrollView> scrolling_;
  Ref<InputField> focused_;
  Vec2 pressPoint_{0.0f};
  bool dragging_ = false;
  bool pointerDown_ = false;
};

}  // namespace tl::ui
