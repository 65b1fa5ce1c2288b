#pragma once
// The input system: once a frame, after the physics steps and before Update, it fixes the frame's touches,
// mouse, keys and typed text from the events its backends queued, then delivers pointer presses and
// releases over colliders. Game code reads the fixed state; it does not change until the next frame.
//
// Backends: SdlInputBackend (sdl_input_backend.h) and ScriptedInput (scripted_input.h) for tests and the bot.
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "platform/core/frame_system.h"
#include "platform/input/input_event.h"
#include "platform/input/input_state.h"
#include "platform/input/pointer_presses.h"
#include "platform/input/touch.h"

namespace tl {

class Runtime;

namespace input {
/// Desktop builds have a mouse beside the touch screen; phone builds have only touches.
#if defined(__ANDROID__)
inline constexpr bool kDesktopBuild = false;
#else
inline constexpr bool kDesktopBuild = true;
#endif
}  // namespace input

class Input final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 200;
  /// The finger id that stands for the mouse pointer in the over-interface test.
  static constexpr int kMouseFingerId = -1;

  explicit Input(Runtime& runtime);
  static Input& Of(Runtime& runtime);

  // --- This frame's state -------------------------------------------------------------------------
  /// Fingers on the screen, in the order they touched (touch 0 touched first).
  std::span<const Touch> Touches() const { return state_.Touches(); }
  int TouchCount() const { return static_cast<int>(state_.Touches().size()); }
  const MouseState& Mouse() const { return state_.Mouse(); }
  Vec2 MousePosition() const { return state_.Mouse().position; }
  /// The primary mouse button went down this frame / is down / went up this frame.
  bool MouseButtonPressed() const { return state_.Mouse().pressed; }
  bool MouseButtonHeld() const { return state_.Mouse().held; }
  bool MouseButtonReleased() const { return state_.Mouse().released; }
  /// UTF-8 text typed this frame.
  const std::string& TypedText() const { return state_.Text(); }
  /// The pointer: touch 0 while a finger is on the screen, else the mouse. Screen pixels, y down.
  Vec2 PointerPosition() const;

  // --- The interface event system's seam ----------------------------------------------------------
  /// Installs the test "is finger `fingerId` (kMouseFingerId: the mouse) over an interface element".
  /// Without one nothing is over the interface.
  void SetOverInterfaceTest(std::function<bool(int fingerId)> test) { overInterface_ = std::move(test); }
  bool IsOverInterface(int fingerId) const { return overInterface_ && overInterface_(fingerId); }
  /// The same test for the pointer (touch 0's finger while there is one, else the mouse).
  bool IsPointerOverInterface() const;

  // --- For backends -------------------------------------------------------------------------------
  /// Queues an event for the next ReadInput.
  void Queue(InputEvent event) { queue_.push_back(std::move(event)); }

  void ReadInput() override;

 private:
  Runtime& runtime_;
  InputState state_;
  std::deque<InputEvent> queue_;
  std::function<bool(int)> overInterface_;
  PointerPresses pointer_;
};

}  // namespace tl
