/*
 * BeginFrame ages what the previous frame left, and Apply then folds in events until one would
 * hide a change nobody has read yet. The touch phases and the mouse's pressed and released flags
 * double as the record of what already happened this frame, so the refusals need no other
 * bookkeeping. Touches stay in order of arrival because new ones go to the back and erasing keeps
 * the order.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace tl {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
}  // namespace

void InputState::BeginFrame() {
  // Finished touches must leave before the phases are reset, or they would turn Stationary and
  // stay in the list.
  std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  mouse_.pressed = false;
  mouse_.released = false;
  text_.clear();
}

bool InputState::Apply(const InputEvent& event, Keyboard& keys) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
    case Kind::FingerCancel:
      return ApplyFinger(event);
    case Kind::MouseDown:
    case Kind::MouseMove:
    case Kind::MouseUp:
      return ApplyMouse(event);
    case Kind::KeyDown:
      // A new press waits a frame when the same key was released in this one, so the release stays
      // visible.
      if (keys.WasReleased(event.key)) return false;
      keys.Press(event.key);
      return true;
    // A release is not held back, so a key's press and release can both land in one frame, unlike
    // a finger's or the mouse button's.
    case Kind::KeyUp:
      keys.Release(event.key);
      return true;
    case Kind::Text:
      text_ += event.text;
      return true;
  }
  return true;
}

// The pointer refers into the vector, so it holds only until a touch is added or erased.
Touch* InputState::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool InputState::ApplyFinger(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  Touch* touch = FindTouch(event.fingerId);
  if (touch && IsOver(touch->phase)) return false;  // the id is reused by a new finger: next frame
  if (!touch) {
    if (event.kind != Kind::FingerDown) return true;  // nothing to move or lift
    touches_.push_back({event.fingerId, TouchPhase::Began, event.position.value_or(Vec2(0.0f))});
    return true;
  }
  const bool lifting = event.kind == Kind::FingerUp || event.kind == Kind::FingerCancel;
  if (lifting && touch->phase == TouchPhase::Began) return false;  // keep the touch-down visible for a frame
  const Vec2 position = event.position.value_or(touch->position);
  if (lifting) {
    touch->phase = event.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Cancelled;
  } else if (position != touch->position && touch->phase == TouchPhase::Stationary) {
    // Only a Stationary touch becomes Moved. One that began this frame stays Began, though its
    // position still follows the move.
    touch->phase = TouchPhase::Moved;
  }
  touch->position = position;
  return true;
}

bool InputState::ApplyMouse(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // Down, up, down queued together spread over three frames: pressed, then released, then pressed
  // again.
  if (event.kind == Kind::MouseDown && mouse_.released) return false;
  if (event.kind == Kind::MouseUp && mouse_.pressed) return false;
  if (event.position) mouse_.position = *event.position;
  // The held flag filters repeats: a second down or a stray up sets no flag, though its position
  // is still taken.
  if (event.kind == Kind::MouseDown && !mouse_.held) {
    mouse_.pressed = true;
    mouse_.held = true;
  } else if (event.kind == Kind::MouseUp && mouse_.held) {
    mouse_.released = true;
    mouse_.held = false;
  }
  return true;
}

}  // namespace tl
