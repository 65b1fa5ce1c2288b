/*
 * Wires the input field's end-of-edit event to a parse-and-dispatch step on the target object.
 * Creation hooks the listener and puts the target's name in the placeholder; each finished edit
 * then reads the field itself, so the event's text argument goes unused.
 */
#include "game/devtools/debug_input.h"

#include <optional>
#include <string>

#include "game/devtools/debug_number.h"
#include "game/devtools/i_debuggable.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tl::game {

void DebugInput::Describe(TypeBuilder<DebugInput>& type) {
  type.Field("_debugTarget", &DebugInput::_debugTarget)
      .Required()
      .Field("_inputField", &DebugInput::_inputField)
      .Required()
      .Field("_placeHolderText", &DebugInput::_placeHolderText)
      .Required()
      .Method("OnEndEdit", &DebugInput::OnEndEdit);
}

void DebugInput::OnCreate() {
  if (_inputField) _inputField->onEndEdit.AddListener(this, "OnEndEdit", [this](const std::string&) { OnEndEdit(); });
  if (_placeHolderText && _debugTarget) _placeHolderText->text = _debugTarget->Name();
}

void DebugInput::OnEndEdit() {
  if (!_inputField || _inputField->GetText().empty()) return;
  const std::optional<float> number = ParseDebugNumber(_inputField->GetText());
  SceneObject* target = _debugTarget.Get();
  if (!number || !target) return;
  try {
    // The three lookups are independent, so one entry can reach several components: 0.4 arrives as
    // 0.4, 0 and true. A throw from one skips those after it.
    if (auto* asFloat = target->GetComponent<IDebuggable<float>>()) asFloat->SetValue(*number);
    if (auto* asInt = target->GetComponent<IDebuggable<int>>()) asInt->SetValue(RoundToInt32(*number));
    if (auto* asBool = target->GetComponent<IDebuggable<bool>>()) asBool->SetValue(*number != 0.0f);
  } catch (...) {
    // A component under development failed inside SetValue: the input ends there, as with a bad number.
  }
}

}  // namespace tl::game
