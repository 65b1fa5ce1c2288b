#pragma once
// Scripted input for tests and the level-playing bot: press, move and release fingers and the mouse at
// screen points, tap keys and type text. Each call queues the event a device would send; the next frame
// turns it into phases as a device's would: Began, then Moved or Stationary each frame while held, then
// Ended. A press and a release queued for the same frame show up in two frames (pressed, then released).
#include <functional>
#include <string_view>

#include "platform/core/keyboard.h"
#include "platform/core/math.h"

namespace tl {

class Input;

class ScriptedInput {
 public:
  explicit ScriptedInput(Input& input) : input_(input) {}

  /// Screen positions are pixels, y down from the top-left corner.
  void PressFinger(int fingerId, Vec2 position);
  void MoveFinger(int fingerId, Vec2 position);
  /// Lifts the finger where it is.
  void ReleaseFinger(int fingerId);
  /// The system takes the finger away (the touch reports Cancelled).
  void CancelFinger(int fingerId);

  /// The primary mouse button.
  void PressMouse(Vec2 position);
  void MoveMouse(Vec2 position);
  /// Releases the button where the pointer is.
  void ReleaseMouse();

  void PressKey(Key key);
  void ReleaseKey(Key key);
  /// Press and release within one frame.
  void TapKey(Key key);
  void TypeText(std::string_view utf8);

 private:
  Input& input_;
};

/// A finger pressing at `from`, sliding to `to` in a straight line and resting there, the way a player
/// drags something across the screen. The numbers are tuned so that the game's touch handling sees every
/// phase: a drag that moves faster or lets go sooner can leave a trigger contact unseen.
struct DragGesture {
  Vec2 from;
  Vec2 to;
  /// How far the finger moves in one frame, pixels.
  float pixelsPerFrame = 14.0f;
  /// Frames the finger rests at `to` before it lets go.
  int restFrames = 6;
  /// Whether the finger lets go at the end; a held finger stays down at `to`.
  bool release = true;
};

/// Plays `gesture` with finger `fingerId`, calling `advance(frames)` to run the game between its steps.
void PlayDrag(ScriptedInput& fingers, int fingerId, const DragGesture& gesture,
              const std::function<void(int frames)>& advance);

}  // namespace tl
