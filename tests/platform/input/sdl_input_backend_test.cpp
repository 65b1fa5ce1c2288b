// The SDL backend: SDL events become input events in screen pixels; SDL's synthesised copies are dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include "key_probe.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_backend.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Feeds hand-built SDL events to the backend, steps the world and checks the resulting Input
// state. The 500 by 1000 screen turns SDL's 0 to 1 finger coordinates into round pixel values, and
// the destructor sets 540 by 960 again for whatever runs next. The helpers expect HandleSdlEvent
// to return true even for events the backend drops, because the result tells whether to go on
// running and not whether the event was used.
class SdlInputBackendTest : public testing::HeadlessTest {
 protected:
  SdlInputBackendTest() { app::SetScreenSize(500, 1000); }
  ~SdlInputBackendTest() override { app::SetScreenSize(540, 960); }

  Input& In() { return Input::Of(World()); }

  void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    EXPECT_TRUE(backend.HandleSdlEvent(&e));
  }
  void Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    EXPECT_TRUE(backend.HandleSdlEvent(&e));
  }
  void KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    EXPECT_TRUE(backend.HandleSdlEvent(&e));
  }

  SdlInputBackend backend{In()};
};

TEST_F(SdlInputBackendTest, FingersGetSmallReusedIdsAndPixelPositions) {
  // SDL's own finger ids may be any number. The backend hands out small ones in order of touching,
  // so 9001 becomes 0 and 42 becomes 1.
  Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f);
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().Touches()[0].fingerId, 0);
  // Each axis is scaled by its own screen side: 0.5 * 500 = 250 and 0.25 * 1000 = 250.
  EXPECT_EQ(In().Touches()[0].position, Vec2(250, 250));
  EXPECT_EQ(In().Touches()[1].fingerId, 1);
  Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f);
  Step();
  EXPECT_EQ(In().Touches()[0].phase, TouchPhase::Ended);
  // The lift event brings its own position, and the ended touch takes it: 0.5 * 1000 = 500.
  EXPECT_EQ(In().Touches()[0].position, Vec2(250, 500));
  EXPECT_EQ(In().Touches()[1].phase, TouchPhase::Moved);
  Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f);  // takes the freed id 0
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  // The ended touch has left, so finger 42 is now first in the list and the new finger second,
  // although the new one has the lower id.
  EXPECT_EQ(In().Touches()[1].fingerId, 0);
  EXPECT_EQ(In().Touches()[1].phase, TouchPhase::Began);
  EXPECT_EQ(In().Touches()[1].position, Vec2(500, 1000));
}

TEST_F(SdlInputBackendTest, SynthesisedCopiesAreDropped) {
  Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // a mouse event made from a touch
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // a touch made from the mouse
  Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);   // only the primary button counts
  Step();
  EXPECT_FALSE(In().MouseButtonHeld());
  EXPECT_EQ(In().TouchCount(), 0);
  Button(SDL_MOUSEBUTTONDOWN, 30, 40);
  Step();
  EXPECT_TRUE(In().MouseButtonPressed());
  EXPECT_EQ(In().MousePosition(), Vec2(30, 40));  // no window: window units are pixels
}

TEST_F(SdlInputBackendTest, KeysIgnoreRepeatsAndTextArrivesAsTyped) {
  auto& probe = World().CreateObject("Probe").AddComponent<testing::KeyProbe>();
  probe.keys = {Key::D, Key::F12};
  KeyEvent(SDL_KEYDOWN, SDLK_d);
  // SDL builds the keycode of F12 from a scancode, while that of D is its character, so the two
  // keys cover both kinds of keycode.
  KeyEvent(SDL_KEYDOWN, SDLK_F12);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "d", sizeof(text.text.text));
  EXPECT_TRUE(backend.HandleSdlEvent(&text));
  Step();
  EXPECT_EQ(probe.Seen(Key::D), "pressed held");
  EXPECT_EQ(probe.Seen(Key::F12), "pressed held");
  EXPECT_EQ(In().TypedText(), "d");
  KeyEvent(SDL_KEYUP, SDLK_d);
  KeyEvent(SDL_KEYDOWN, SDLK_d, 1);  // auto-repeat after the release must not press it again
  Step();
  EXPECT_EQ(probe.Seen(Key::D), "released");
}

TEST_F(SdlInputBackendTest, LosingFocusCancelsFingersAndLetsTheButtonGo) {
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Button(SDL_MOUSEBUTTONDOWN, 1, 1);
  Step();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(backend.HandleSdlEvent(&e));
  // The finger has to show Cancelled and not Ended, so a lift that comes after the focus loss must
  // not change its phase.
  Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);  // SDL's late lift of the cancelled finger is ignored
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().Touches()[0].phase, TouchPhase::Cancelled);
  // No button-up event was sent: the focus loss alone releases the button.
  EXPECT_TRUE(In().MouseButtonReleased());
  // The quit event is the one case here where the handler returns false.
  e.type = SDL_QUIT;
  EXPECT_FALSE(backend.HandleSdlEvent(&e));
}

}  // namespace
}  // namespace tl
