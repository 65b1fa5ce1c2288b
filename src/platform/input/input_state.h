#pragma once
// Fixes one frame's touches, mouse, keys and typed text from the raw events that arrived since the
// previous frame, the way a device reports them: a finger is Began for exactly one frame, then Moved or
// Stationary, then Ended or Cancelled for one frame, and then gone.
#include <string>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/input/input_event.h"
#include "platform/input/touch.h"

namespace tl {

class InputState {
 public:
  /// Starts a frame: fingers that ended or were cancelled leave, the others turn Stationary, the mouse's
  /// pressed and released flags and the typed text clear.
  void BeginFrame();
  /// Applies one event. Returns false, changing nothing, when the event would hide a change already made
  /// this frame (a finger lifted in the frame it touched down, a button pressed again in the frame it was
  /// released): that event, and every later one, belongs to the next frame.
  bool Apply(const InputEvent& event, Keyboard& keys);

  /// Down in the order they touched; ended and cancelled ones included for their last frame.
  const std::vector<Touch>& Touches() const { return touches_; }
  const MouseState& Mouse() const { return mouse_; }
  /// UTF-8 text typed this frame.
  const std::string& Text() const { return text_; }

 private:
  Touch* FindTouch(int fingerId);
  bool ApplyFinger(const InputEvent& event);
  bool ApplyMouse(const InputEvent& event);

  std::vector<Touch> touches_;
  MouseState mouse_;
  std::string text_;
};

}  // namespace tl
