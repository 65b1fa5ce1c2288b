#pragma once
// A text field that sets a value on a chosen scene object: when editing ends, the number typed (see
// debug_number.h) goes to the object's components that implement IDebuggable<float>, <int> and <bool>, in
// that order — as typed, rounded half to even, and "not 0". Text that is not a number, or a SetValue that
// throws, ends it silently.
#include "platform/core/registry.h"

namespace tl::ui {
class InputField;
class Text;
}  // namespace tl::ui

namespace tl::game {

class DebugInput final : public Component {
 public:
  static void Describe(TypeBuilder<DebugInput>& type);

  /// The object that implements IDebuggable<T>.
  Ref<SceneObject> _debugTarget;
  /// The input field that will be used to set the value of the debug target.
  Ref<ui::InputField> _inputField;
  /// The text that will be displayed when the input field is empty.
  Ref<ui::Text> _placeHolderText;

  void OnEndEdit();

  void OnCreate() override;
};

}  // namespace tl::game
