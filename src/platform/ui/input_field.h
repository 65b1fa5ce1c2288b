#pragma once
// A single-line text field: a press on it gives it the keyboard; typed text goes in (up to a character
// limit), Backspace takes the last character back, Enter — or a press anywhere else — ends the editing and
// raises `onEndEdit` with the text. `placeholder` shows while the field is empty.
#include <string>

#include "platform/core/event.h"
#include "platform/core/registry.h"

namespace tl::ui {

class Text;

class InputField final : public Component {
 public:
  static void Describe(TypeBuilder<InputField>& type);

  /// The label that shows the text, and the one shown while it is empty.
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  /// Most characters (code points) the field takes; 0 or less: no limit.
  int characterLimit = 0;
  bool interactable = true;
  /// Raised with the text when editing ends.
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }
  void Focus();
  void EndEdit();
  /// Applies this frame's typed text and keys while focused (the event system calls it).
  void TakeKeys(const std::string& typed, bool backspace, bool enter);

  void Start() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace tl::ui
