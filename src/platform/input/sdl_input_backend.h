#pragma once
// The SDL backend: the window's event pump hands every SDL event to HandleSdlEvent, which queues the
// input ones (mouse, fingers, keys, text) on the input system. SDL's own headers stay in the .cpp.
//
// SDL makes mouse events out of touches and touches out of the mouse; both copies are dropped here, so a
// touch screen reports fingers only and a mouse reports the mouse only.
#include <cstdint>
#include <vector>

namespace tl {

class Input;

class SdlInputBackend {
 public:
  explicit SdlInputBackend(Input& input) : input_(input) {}

  /// `sdlEvent` points to an SDL_Event. Returns whether it was an input event (queued or deliberately dropped).
  bool HandleSdlEvent(const void* sdlEvent);

 private:
  struct Finger {
    int64_t device;
    int64_t sdlId;
    int fingerId;
  };
  /// The small id given to SDL's finger at touch-down (the lowest free one).
  int AssignFinger(int64_t device, int64_t sdlId);
  /// The small id of a finger that is down, or -1.
  int FindFinger(int64_t device, int64_t sdlId) const;
  void ForgetFinger(int fingerId);
  /// The window lost focus: fingers are cancelled and the mouse button let go.
  void LoseFocus();

  Input& input_;
  std::vector<Finger> fingers_;
};

}  // namespace tl
