#pragma once
// Pointer presses over colliders. On a press (the primary mouse button, or touch 0 touching down) a ray
// from the main camera through the pointer finds the nearest collider, triggers included, on any layer but
// "Ignore Raycast". Every component of that collider's object, and of its rigid body's object when that is
// another, gets OnPointerPressed; the same objects get OnPointerReleased when the press ends (the button
// goes up, or that finger lifts or is cancelled), wherever the pointer is then. One press at a time.
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace tl {

class InputState;
class Runtime;

class PointerPresses {
 public:
  /// Runs once the frame's input state is fixed.
  void Update(Runtime& runtime, const InputState& state);

 private:
  enum class Source { None, Mouse, Finger };
  bool PressEnded(const InputState& state) const;
  /// Casts the pointer ray; on a hit remembers the objects and delivers the press. Returns whether it hit.
  bool Press(Runtime& runtime, Vec2 screenPoint);
  static void Deliver(SceneObject* object, void (Component::*hook)());

  Source source_ = Source::None;
  int fingerId_ = 0;
  Ref<SceneObject> pressed_[2];
};

}  // namespace tl
