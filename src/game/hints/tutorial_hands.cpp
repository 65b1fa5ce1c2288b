/*
 * Runs hints that leave when the player acts and one that moves by itself. The two hands are
 * driven by events: a handler first removes its own listener, then either sets up the next step or
 * destroys the object. TutorialHand2 passes from the car's attach event to the touch event, while
 * JoystickTutorial computes its place from the clock every frame.
 */
#include "game/hints/tutorial_hands.h"

#include <cmath>

#include "game/touch/input_controller.h"
#include "game/towing/target_car.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl::game {

namespace {
/// Children of a TutorialHand2 that make up its second step.
constexpr size_t kSecondStepChildren = 2;
}  // namespace

void TutorialHand1::Start() {
  if (InputController* input = InputController::Instance()) {
    input->onTouchStarted.AddListener(this, &TutorialHand1::DestroyThis);
  }
}

// The position goes unused; the parameter is there to match the touch event. The listener is
// removed before the object is destroyed, so later touches do not reach it.
void TutorialHand1::DestroyThis(Vec3) {
  if (InputController* input = InputController::Instance()) {
    input->onTouchStarted.RemoveListener(this, &TutorialHand1::DestroyThis);
  }
  GetRuntime().Destroy(Object());
}

void TutorialHand2::Start() {
  // A hint that cannot do its job says why and goes, rather than waiting for ever or reading past its children.
  if (Object().Children().size() < kSecondStepChildren) {
    log::Error("TutorialHand2 on " + Object().Name() + " needs two children for its second step");
    GetRuntime().Destroy(Object());
    return;
  }
  car_ = GetRuntime().FindFirstObjectOfType<TargetCar>();
  if (!car_) {
    log::Error("TutorialHand2 on " + Object().Name() + " finds no target car in the scene");
    GetRuntime().Destroy(Object());
    return;
  }
  car_->onAttach.AddListener(this, &TutorialHand2::OnAttach);
}

void TutorialHand2::OnAttach() {
  // One attach is enough: with the listener gone, attaching this car again cannot add Retire a
  // second time.
  if (car_) car_->onAttach.RemoveListener(this, &TutorialHand2::OnAttach);
  const std::vector<SceneObject*>& children = Object().Children();
  // The count is checked again because children may have been removed since Start.
  for (size_t i = 0; i < kSecondStepChildren && i < children.size(); ++i) children[i]->SetActive(true);
  if (InputController* input = InputController::Instance()) {
    // Subscribed only at this point, so touches made before the car is attached do not end the
    // hint.
    input->onTouchStarted.AddListener(this, &TutorialHand2::Retire);
  }
}

void TutorialHand2::Retire(Vec3) {
  if (InputController* input = InputController::Instance()) {
    input->onTouchStarted.RemoveListener(this, &TutorialHand2::Retire);
  }
  GetRuntime().Destroy(Object());
}

void JoystickTutorial::Describe(TypeBuilder<JoystickTutorial>& type) {
  type.Field("speed", &JoystickTutorial::speed).Field("xScale", &JoystickTutorial::xScale)
      .Field("yScale", &JoystickTutorial::yScale);
}

// The centre of the motion. Update offsets from this fixed point, so errors do not build up from
// frame to frame.
void JoystickTutorial::Start() { startPos = Object().GetTransform().Position(); }

void JoystickTutorial::Update() {
  // Counted from the scene's opening, when both sines are 0, so the path begins at the centre
  // whatever the runtime clock reads.
  const double t = GetRuntime().Time() - Object().GetScene().OpenedAt();
  const float width = static_cast<float>(app::ScreenWidth());
  const float height = static_cast<float>(app::ScreenHeight());
  // The horizontal sine runs at half the vertical rate, so two vertical swings fit into one
  // horizontal swing, which draws the eight. With xScale 10 on a screen 1000 pixels wide, x swings
  // 100 pixels to either side.
  const float x = startPos.x + static_cast<float>(std::sin(0.5 * speed * t)) * xScale * width / 100.0f;
  const float y = startPos.y - static_cast<float>(std::sin(speed * t)) * yScale * height / 100.0f;
  Object().GetTransform().SetPosition(Vec3(x, y, startPos.z));
}

}  // namespace tl::game
