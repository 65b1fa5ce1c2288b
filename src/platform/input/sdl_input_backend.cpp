/*
 * Translates SDL events into queued input events, with positions converted to screen pixels. The
 * finger table maps SDL's pair of device and finger id to a small id; an entry is made at
 * touch-down and dropped at lift or when focus is lost. The table follows SDL's events as they
 * arrive, while the input state may lag behind in the queue. A small id can therefore be given out
 * again before its earlier lift has been applied, and the input state sorts that out by making the
 * new touch wait.
 */
#include "platform/input/sdl_input_backend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/application.h"
#include "platform/input/input.h"

namespace tl {

namespace {

// The arithmetic relies on Key listing A to Z and Num0 to Num9 without gaps and in order: SDLK_c
// is SDLK_a + 2 and so becomes Key::A + 2. Keypad Enter, minus and period share a Key with their
// main counterparts.
Key ToKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<unsigned>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<unsigned>(Key::Num0) + (code - SDLK_0));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F1: return Key::F1;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD: return Key::Period;
    default: return Key::Unknown;
  }
}

/// Mouse coordinates are in window units; the screen size is in drawable pixels (they differ on high-DPI
/// displays).
Vec2 MouseToPixels(Uint32 windowId, int x, int y) {
  // The scale stays 1 when the window is not found or has no size. With a window 800 units wide
  // and a screen of 1600 pixels, x = 100 becomes 200.
  Vec2 scale(1.0f);
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0)
      scale = Vec2(static_cast<float>(app::ScreenWidth()) / static_cast<float>(w),
                   static_cast<float>(app::ScreenHeight()) / static_cast<float>(h));
  }
  return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

/// Finger coordinates are normalised to the window, 0 to 1.
Vec2 FingerToPixels(float x, float y) {
  return Vec2(x * static_cast<float>(app::ScreenWidth()), y * static_cast<float>(app::ScreenHeight()));
}

InputEvent Event(InputEvent::Kind kind, std::optional<Vec2> position = {}) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  return e;
}

}  // namespace

bool SdlInputBackend::HandleSdlEvent(const void* sdlEvent) {
  using Kind = InputEvent::Kind;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input_.Queue(Event(Kind::MouseMove, MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons, and clicks SDL made from touches, are still reported as handled but queue
      // nothing.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.Queue(Event(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                           MouseToPixels(e.button.windowID, e.button.x, e.button.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      // SDL made this touch from the mouse, whose own events are queued above.
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;
      InputEvent event = Event(Kind::FingerMove, FingerToPixels(f.x, f.y));
      if (e.type == SDL_FINGERDOWN) {
        event.kind = Kind::FingerDown;
        // Only touch-down hands out an id; motion and lift look up the one already given.
        event.fingerId = AssignFinger(f.touchId, f.fingerId);
      } else {
        event.fingerId = FindFinger(f.touchId, f.fingerId);
        // The finger is not in the table. This happens when focus was lost while it was down: it
        // has been cancelled already, so its later motion and lift are dropped.
        if (event.fingerId < 0) return true;
        if (e.type == SDL_FINGERUP) {
          event.kind = Kind::FingerUp;
          // Frees the id at once, though the lift is only queued below. If a new finger gets id 0
          // right after the old 0 lifts, the input state shows Ended in one frame and Began in the
          // next.
          ForgetFinger(event.fingerId);
        }
      }
      input_.Queue(std::move(event));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = ToKey(e.key.keysym.sym);
      // Held keys make SDL send repeated key-downs; these are dropped so that one physical press
      // queues one event.
      if (key != Key::Unknown && !e.key.repeat) {
        InputEvent event = Event(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
        event.key = key;
        input_.Queue(std::move(event));
      }
      return true;
    }
    case SDL_TEXTINPUT: {
      InputEvent event = Event(Kind::Text);
      // Copied into the event's own string, because the queued event may outlive the SDL one.
      event.text = e.text.text;
      input_.Queue(std::move(event));
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      LoseFocus();
      return true;
    default:
      return false;
  }
}

// A finger already in the table keeps its id if its touch-down is reported again. Otherwise the
// search counts up from 0 to the first unused id: with 0 and 2 taken, the new finger gets 1.
int SdlInputBackend::AssignFinger(int64_t device, int64_t sdlId) {
  int id = FindFinger(device, sdlId);
  if (id >= 0) return id;
  id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.fingerId == id; })) ++id;
  fingers_.push_back({device, sdlId, id});
  return id;
}

int SdlInputBackend::FindFinger(int64_t device, int64_t sdlId) const {
  for (const Finger& f : fingers_)
    if (f.device == device && f.sdlId == sdlId) return f.fingerId;
  return -1;
}

void SdlInputBackend::ForgetFinger(int fingerId) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.fingerId == fingerId; });
}

void SdlInputBackend::LoseFocus() {
  // The cancels are queued before the table is cleared, since the loop takes the ids from it.
  for (const Finger& f : fingers_) {
    InputEvent event = Event(InputEvent::Kind::FingerCancel);
    event.fingerId = f.fingerId;
    input_.Queue(std::move(event));
  }
  fingers_.clear();
  // Sent without a position, so the pointer stays put. If the button is not held, the input state
  // ignores it.
  input_.Queue(Event(InputEvent::Kind::MouseUp));
}

}  // namespace tl
