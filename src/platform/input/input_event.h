#pragma once
// A raw input event as a backend reports it, before the frame's state is fixed from it.
#include <optional>
#include <string>

#include "platform/core/keyboard.h"
#include "platform/core/math.h"

namespace tl {

struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Text };

  Kind kind = Kind::MouseMove;
  /// Finger events: the finger's id.
  int fingerId = 0;
  /// Finger and mouse events: screen pixels, y down. Without one the last known position stays.
  std::optional<Vec2> position;
  /// Key events.
  Key key = Key::Unknown;
  /// Text events: UTF-8.
  std::string text;
};

}  // namespace tl
