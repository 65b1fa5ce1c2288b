// The frame's input state as the scripted backend produces it: finger phases, the mouse button, keys and
// typed text, and events that must wait a frame so no change is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "key_probe.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Queues finger, mouse, key and text events through a scripted backend, steps the world, and
// checks what that single frame shows. Input keeps the state between steps, so each test is a
// sequence whose later checks depend on the earlier steps. A change that would hide another one of
// the same frame is held back, which is why several tests need more steps than they have gestures.
// Phases flattens the touch list into its phases in list order, so one comparison checks both how
// many touches there are and what each is doing.
class InputPhasesTest : public testing::HeadlessTest {
 protected:
  Input& In() { return Input::Of(World()); }
  ScriptedInput Script() { return ScriptedInput(In()); }

  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (const Touch& t : In().Touches()) phases.push_back(t.phase);
    return phases;
  }
};

using P = TouchPhase;

TEST_F(InputPhasesTest, FingerReportsBeganThenMovedOrStationaryThenEndedThenLeaves) {
  ScriptedInput script = Script();
  script.PressFinger(0, {10, 20});
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  EXPECT_EQ(In().Touches()[0].position, Vec2(10, 20));
  Step();
  // A finger stays in the list while it is down, even with no new event, and Began gives way to
  // Stationary by itself after one frame.
  EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
  script.MoveFinger(0, {15, 20});
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Moved});
  EXPECT_EQ(In().Touches()[0].position, Vec2(15, 20));
  script.MoveFinger(0, {15, 20});  // a move to where it already is does not count
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
  script.ReleaseFinger(0);
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  // The lift carries no position, so the ended touch keeps the last one it had.
  EXPECT_EQ(In().Touches()[0].position, Vec2(15, 20));
  Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(InputPhasesTest, CancelledFingerReportsCancelledOnce) {
  ScriptedInput script = Script();
  script.PressFinger(3, {1, 1});
  // Two steps take the finger past Began, so the cancel acts on a finger already resting.
  Step(2);
  script.CancelFinger(3);
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Cancelled});
  Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(InputPhasesTest, TapWithinOneFrameShowsBeganThenEndedInTheNextFrame) {
  ScriptedInput script = Script();
  script.PressFinger(0, {5, 5});
  script.ReleaseFinger(0);
  script.PressMouse({7, 7});
  script.ReleaseMouse();
  // The four queued events need three frames: the touch down, then the lift together with the
  // mouse press, then the mouse release. An event that has to wait also holds back those queued
  // after it, which keeps the order in which they happened.
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  EXPECT_FALSE(In().MouseButtonPressed());  // queued behind the finger's lift, which waits a frame
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  EXPECT_TRUE(In().MouseButtonPressed());
  EXPECT_FALSE(In().MouseButtonReleased());
  Step();
  EXPECT_EQ(In().TouchCount(), 0);
  EXPECT_TRUE(In().MouseButtonReleased());
  EXPECT_FALSE(In().MouseButtonHeld());
}

TEST_F(InputPhasesTest, FingerIdReusedInTheFrameItEndedWaitsForTheNextFrame) {
  ScriptedInput script = Script();
  script.PressFinger(0, {1, 1});
  Step();
  script.ReleaseFinger(0);
  script.PressFinger(0, {9, 9});
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  // The ended touch still shows the old position, so the waiting press at (9, 9) has not
  // overwritten it.
  EXPECT_EQ(In().Touches()[0].position, Vec2(1, 1));
  Step();
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  EXPECT_EQ(In().Touches()[0].position, Vec2(9, 9));
}

TEST_F(InputPhasesTest, TouchesKeepTheOrderTheyTouchedAndTouchZeroMovesUpWhenTheFirstLeaves) {
  ScriptedInput script = Script();
  // Finger 1 goes down before finger 0, so order of touching and order of ids give different lists
  // and the checks can tell them apart.
  script.PressFinger(1, {1, 1});
  Step();
  script.PressFinger(0, {2, 2});
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().Touches()[0].fingerId, 1);
  EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Began}));
  // The pointer follows the first touch in the list, here finger 1, and not the finger whose id is
  // 0.
  EXPECT_EQ(In().PointerPosition(), Vec2(1, 1));
  script.ReleaseFinger(1);
  Step();
  EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Stationary}));
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().Touches()[0].fingerId, 0);
  EXPECT_EQ(In().PointerPosition(), Vec2(2, 2));
}

TEST_F(InputPhasesTest, MouseButtonIsPressedHeldAndReleasedForOneFrameEach) {
  ScriptedInput script = Script();
  script.MoveMouse({3, 4});
  Step();
  EXPECT_EQ(In().MousePosition(), Vec2(3, 4));
  // With no finger down, the mouse position serves as the pointer.
  EXPECT_EQ(In().PointerPosition(), Vec2(3, 4));
  EXPECT_FALSE(In().MouseButtonHeld());
  script.PressMouse({5, 6});
  Step();
  EXPECT_TRUE(In().MouseButtonPressed());
  EXPECT_TRUE(In().MouseButtonHeld());
  EXPECT_EQ(In().MousePosition(), Vec2(5, 6));
  Step();
  EXPECT_FALSE(In().MouseButtonPressed());
  EXPECT_TRUE(In().MouseButtonHeld());
  script.ReleaseMouse();
  Step();
  EXPECT_TRUE(In().MouseButtonReleased());
  EXPECT_FALSE(In().MouseButtonHeld());
  EXPECT_EQ(In().MousePosition(), Vec2(5, 6));
  Step();
  EXPECT_FALSE(In().MouseButtonReleased());
}

TEST_F(InputPhasesTest, KeysFeedTheRuntimeKeyboardForOneFrame) {
  auto& probe = World().CreateObject("Probe").AddComponent<testing::KeyProbe>();
  // The probe records only the keys listed here, so the list must be filled before the step that
  // is to be checked.
  probe.keys = {Key::R, Key::Space, Key::A};
  ScriptedInput script = Script();
  script.TapKey(Key::R);
  script.PressKey(Key::Space);
  Step();
  // A key tapped within one frame shows both edges at once but is not held, since it is already up
  // when Update runs. A finger's tap is spread over two frames instead.
  EXPECT_EQ(probe.Seen(Key::R), "pressed released");
  EXPECT_EQ(probe.Seen(Key::Space), "pressed held");
  Step();
  EXPECT_EQ(probe.Seen(Key::R), "");
  EXPECT_EQ(probe.Seen(Key::Space), "held");
  // Pressed again after a release in the same frame: the second press waits a frame.
  script.TapKey(Key::A);
  script.PressKey(Key::A);
  Step();
  EXPECT_EQ(probe.Seen(Key::A), "pressed released");
  Step();
  EXPECT_EQ(probe.Seen(Key::A), "pressed held");
}

TEST_F(InputPhasesTest, TypedTextIsThisFramesOnly) {
  ScriptedInput script = Script();
  script.TypeText("ab");
  // Text typed by several calls in one frame is joined in call order, and bytes outside ASCII pass
  // through unchanged.
  script.TypeText("\xC3\xA9");
  Step();
  EXPECT_EQ(In().TypedText(), "ab\xC3\xA9");
  Step();
  EXPECT_EQ(In().TypedText(), "");
}

TEST_F(InputPhasesTest, OverInterfaceTestIsASeamThatDefaultsToNothing) {
  EXPECT_FALSE(In().IsOverInterface(0));
  EXPECT_FALSE(In().IsPointerOverInterface());
  std::vector<int> asked;
  In().SetOverInterfaceTest([&](int finger) {
    asked.push_back(finger);
    return finger == 2;
  });
  EXPECT_FALSE(In().IsPointerOverInterface());  // no finger down: the mouse is asked
  Script().PressFinger(2, {0, 0});
  Step();
  EXPECT_TRUE(In().IsPointerOverInterface());
  // Each pointer query asks the test once: first for the mouse's id, then for finger 2 once it is
  // touch zero. The queries made before the test was installed left no entry.
  EXPECT_EQ(asked, (std::vector<int>{Input::kMouseFingerId, 2}));
}

}  // namespace
}  // namespace tl
