/*
 * Events are applied in arrival order until the state refuses one, which then stays at the head of
 * the queue for the next frame.
 */
#include "platform/input/input.h"

#include "platform/core/runtime.h"

namespace tl {

Input::Input(Runtime& runtime) : runtime_(runtime) {}

Input& Input::Of(Runtime& runtime) { return runtime.System<Input>(); }

Vec2 Input::PointerPosition() const {
  return state_.Touches().empty() ? state_.Mouse().position : state_.Touches().front().position;
}

bool Input::IsPointerOverInterface() const {
  return IsOverInterface(state_.Touches().empty() ? kMouseFingerId : state_.Touches().front().fingerId);
}

void Input::ReadInput() {
  // This has to come first: Apply judges whether an event must wait by the phases and flags that
  // BeginFrame resets.
  state_.BeginFrame();
  while (!queue_.empty() && state_.Apply(queue_.front(), runtime_.Keys())) queue_.pop_front();
  pointer_.Update(runtime_, state_);
}

}  // namespace tl
