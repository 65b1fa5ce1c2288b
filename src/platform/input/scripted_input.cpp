/*
 * Builds input events by hand and puts them in the input system's own queue, so they pass through
 * the same frame rules as a device's. A call changes no input state by itself; that happens when
 * the queue is next read. PlayDrag depends on this and alternates queued finger events with calls
 * to advance, which has to run the frames.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <string>

#include "platform/input/input.h"

namespace tl {

namespace {
InputEvent Finger(InputEvent::Kind kind, int fingerId, std::optional<Vec2> position = {}) {
  InputEvent e;
  e.kind = kind;
  e.fingerId = fingerId;
  e.position = position;
  return e;
}
InputEvent Mouse(InputEvent::Kind kind, std::optional<Vec2> position = {}) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  return e;
}
InputEvent KeyEvent(InputEvent::Kind kind, Key key) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}
}  // namespace

void ScriptedInput::PressFinger(int fingerId, Vec2 position) {
  input_.Queue(Finger(InputEvent::Kind::FingerDown, fingerId, position));
}
void ScriptedInput::MoveFinger(int fingerId, Vec2 position) {
  input_.Queue(Finger(InputEvent::Kind::FingerMove, fingerId, position));
}
// No position is sent, so the touch ends at its last known point.
void ScriptedInput::ReleaseFinger(int fingerId) { input_.Queue(Finger(InputEvent::Kind::FingerUp, fingerId)); }
void ScriptedInput::CancelFinger(int fingerId) { input_.Queue(Finger(InputEvent::Kind::FingerCancel, fingerId)); }

void ScriptedInput::PressMouse(Vec2 position) { input_.Queue(Mouse(InputEvent::Kind::MouseDown, position)); }
void ScriptedInput::MoveMouse(Vec2 position) { input_.Queue(Mouse(InputEvent::Kind::MouseMove, position)); }
void ScriptedInput::ReleaseMouse() { input_.Queue(Mouse(InputEvent::Kind::MouseUp)); }

void ScriptedInput::PressKey(Key key) { input_.Queue(KeyEvent(InputEvent::Kind::KeyDown, key)); }
void ScriptedInput::ReleaseKey(Key key) { input_.Queue(KeyEvent(InputEvent::Kind::KeyUp, key)); }
void ScriptedInput::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInput::TypeText(std::string_view utf8) {
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.text = std::string(utf8);
  input_.Queue(std::move(e));
}

void PlayDrag(ScriptedInput& fingers, int fingerId, const DragGesture& gesture,
              const std::function<void(int frames)>& advance) {
  fingers.PressFinger(fingerId, gesture.from);
  // The first frame shows the touch as Began and the second as Stationary, before any movement.
  advance(2);
  const float length = Distance(Vec3(gesture.from, 0.0f), Vec3(gesture.to, 0.0f));
  // The count is rounded down, so a step can be longer than asked: 100 pixels at 14 per frame make
  // 7 steps of about 14.3. The inner maximum keeps the divisor at 1 or more, and the outer one
  // gives even a drag of no length one step.
  const int steps = std::max(1, static_cast<int>(length / std::max(gesture.pixelsPerFrame, 1.0f)));
  for (int step = 1; step <= steps; ++step) {
    // Each point is worked out from the start rather than added to the last, so rounding errors do
    // not build up and the final step has a fraction of exactly 1.
    const float done = static_cast<float>(step) / static_cast<float>(steps);
    fingers.MoveFinger(fingerId, gesture.from + (gesture.to - gesture.from) * done);
    advance(1);
  }
  advance(gesture.restFrames);
  // The finger is still down here, and lifting it is left to the caller.
  if (!gesture.release) return;
  fingers.ReleaseFinger(fingerId);
  // One frame shows the touch as Ended, and the next shows it gone.
  advance(2);
}

}  // namespace tl
