// The tutorial hints: which touch retires each hand, the second step after the first attach, the hints
// that cannot work, and the figure of eight.
#include <cmath>

#include "game/touch/input_controller.h"
#include "game/towing/target_car.h"
#include "game/hints/tutorial_hands.h"
#include "platform/core/application.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

// Drives the tutorial hint components through touches, attach events and frame steps, and watches
// whether their objects survive. The constructor makes the controller and the input object first;
// tests then add cars where a hand needs them, and the hand last. Events are raised directly on
// the components, and removal is read from a Ref that turns false once its object is gone.
class TutorialHandsTest : public testing::GameTest {
 protected:
  TutorialHandsTest() {
    MakeController();
    input = &World().CreateObject("input").AddComponent<InputController>();
  }
  TargetCar& MakeCar(const char* name) { return World().CreateObject(name).AddComponent<TargetCar>(); }
  /// A hand with `steps` hidden children.
  template <class Hand>
  Ref<SceneObject> MakeHand(int steps) {
    // The steps are added between BeginBuild and EndBuild, so the hand already has its children
    // when its build ends.
    SceneObject& hand = World().BeginBuild("hand");
    hand.AddComponent<Hand>();
    for (int i = 0; i < steps; ++i) World().CreateObject("step " + std::to_string(i), &hand).SetActive(false);
    World().EndBuild(hand);
    Ref<SceneObject> made = &hand;  // a hand that cannot work is gone after its first frame
    Step();
    return made;
  }
  void Touch() {
    input->onTouchStarted.Raise(Vec3(0.0f));
    // The frame after the touch lets a removal take effect before the caller looks at the
    // reference.
    Step();
  }
  bool Gone(const Ref<SceneObject>& object) const { return !object; }

  InputController* input = nullptr;
};

TEST_F(TutorialHandsTest, TheFirstHandGoesForGoodAtTheFirstTouch) {
  Ref<SceneObject> hand = MakeHand<TutorialHand1>(0);
  Step(3);
  EXPECT_FALSE(Gone(hand));
  Touch();
  EXPECT_TRUE(Gone(hand));
  Touch();  // its subscription went with it
}

TEST_F(TutorialHandsTest, TheSecondHandShowsItsStepAfterTheFirstAttachAndGoesAtTheNextTouch) {
  TargetCar& first = MakeCar("first");
  // Creation order matters: the hand is expected to follow "first", the car made before this one.
  TargetCar& second = MakeCar("second");
  Step();
  Ref<SceneObject> hand = MakeHand<TutorialHand2>(3);
  Touch();
  ASSERT_FALSE(Gone(hand)) << "a touch before any attach leaves it";
  second.onAttach.Raise();
  EXPECT_FALSE(hand->Children()[0]->ActiveSelf()) << "it listens to the scene's first car only";

  first.onAttach.Raise();
  EXPECT_TRUE(hand->Children()[0]->ActiveSelf());
  EXPECT_TRUE(hand->Children()[1]->ActiveSelf());
  EXPECT_FALSE(hand->Children()[2]->ActiveSelf()) << "only the first two children are the second step";
  Step();
  EXPECT_FALSE(Gone(hand));
  Touch();
  EXPECT_TRUE(Gone(hand));
}

TEST_F(TutorialHandsTest, ASecondHandThatCannotWorkSaysWhyAndGoes) {
  // Two children are enough for a working hand, so the missing car is the only reason to fail. The
  // car is added afterwards, which leaves the missing child as the only reason in the second half.
  Ref<SceneObject> carless = MakeHand<TutorialHand2>(2);
  Step();
  EXPECT_TRUE(Gone(carless));
  EXPECT_EQ(CountLogged(LogKind::Error, "finds no target car"), 1);

  MakeCar("car");
  Ref<SceneObject> childless = MakeHand<TutorialHand2>(1);
  Step();
  EXPECT_TRUE(Gone(childless));
  EXPECT_EQ(CountLogged(LogKind::Error, "needs two children"), 1);
}

TEST_F(TutorialHandsTest, TheJoystickHintTracesAFigureOfEightOfAPercentOfTheScreen) {
  // One percent of 1080 by 1920 gives the amplitudes 10.8 and 19.2 expected below.
  app::SetScreenSize(1080, 1920);
  frameStep = 0.01;
  SceneObject& hint = World().CreateObject("hint");
  hint.GetTransform().SetPosition({100, 200, 5});
  hint.AddComponent<JoystickTutorial>();
  const double opened = hint.GetScene().OpenedAt();
  float left = 0, right = 0, low = 0, high = 0;
  // At 0.01 seconds a frame, 1300 frames last 13 seconds, while sin(0.5 t) needs 4 pi, about
  // 12.57. Both extremes on each axis are therefore reached.
  for (int i = 0; i < 1300; ++i) {  // a little more than one figure, 4 pi seconds
    Step();
    const Vec3 p = hint.GetTransform().Position();
    const double t = World().Time() - opened;
    // Horizontal motion is compared on every frame, counted from the scene's opening; vertical
    // motion is checked only by its extremes.
    EXPECT_NEAR(p.x, 100 + std::sin(0.5 * t) * 10.8, 1e-3);
    EXPECT_EQ(p.z, 5.0f);
    left = std::min(left, p.x - 100), right = std::max(right, p.x - 100);
    low = std::min(low, p.y - 200), high = std::max(high, p.y - 200);
  }
  EXPECT_NEAR(right, 10.8f, 0.01f);
  EXPECT_NEAR(left, -10.8f, 0.01f);
  EXPECT_NEAR(high, 19.2f, 0.01f);
  EXPECT_NEAR(low, -19.2f, 0.01f);
}

}  // namespace
}  // namespace tl::game
