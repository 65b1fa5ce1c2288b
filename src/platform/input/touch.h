#pragma once
// One frame's view of a finger on the screen and of the mouse.
#include "platform/core/math.h"

namespace tl {

/// What a finger did since the previous frame. A finger reports Began once, then Moved or Stationary each
/// frame it stays down, then Ended (lifted) or Cancelled (taken away by the system) once.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  /// Small and stable while the finger is down (0, 1, 2, … ; freed ids are reused).
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Screen position in pixels, y down from the top-left corner.
  Vec2 position{0.0f};
};

/// The primary mouse button and the pointer position.
struct MouseState {
  /// Screen position in pixels, y down from the top-left corner.
  Vec2 position{0.0f};
  bool pressed = false;   // went down this frame
  bool held = false;      // down now
  bool released = false;  // went up this frame
};

}  // namespace tl
