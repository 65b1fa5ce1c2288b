#include "game/touch/input_controller.h"

#include "platform/input/input.h"

namespace tl::game {

namespace {
/// Below this distance in pixels a held mouse counts as still.
constexpr float kStationaryDistance = 0.001f;

Vec3 ScreenPoint(Vec2 position) { return Vec3(position.x, position.y, 0.0f); }
}  // namespace

void InputController::Describe(TypeBuilder<InputController>& type) {
  type.Field("previousMousePosition", &InputController::previousMousePosition);
}

void InputController::Update() {
  if constexpr (!input::kDesktopBuild) {
    GetTouchInput();
    return;
  }
  const Input& input = Input::Of(GetRuntime());
  if (input.MouseButtonPressed() && input.TouchCount() == 0) mouseLeads_ = true;
  if (mouseLeads_) {
    GetMouseInput();
    mouseLeads_ = input.MouseButtonHeld();
    fingersWait_ = fingersWait_ || input.TouchCount() > 0;
    return;
  }
  fingersWait_ = fingersWait_ && input.TouchCount() > 0;
  if (fingersWait_) return;
  GetTouchInput();
  // Without a press of its own the mouse path raises nothing; it keeps the hover position current.
  if (!input.MouseButtonHeld() && !input.MouseButtonReleased()) GetMouseInput();
}

void InputController::GetTouchInput() {
  const Input& input = Input::Of(GetRuntime());
  if (input.TouchCount() == 0) return;
  const Touch& touch = input.Touches().front();
  // Only the touch-down is filtered: a finger that began over the interface still reports its later phases.
  if (touch.phase == TouchPhase::Began && input.IsOverInterface(touch.fingerId)) return;
  if (input.TouchCount() != 1) return;
  Vector3Event* chosen = nullptr;
  switch (touch.phase) {
    case TouchPhase::Began: chosen = &onTouchStarted; break;
    case TouchPhase::Moved: chosen = &onTouchMove; break;
    case TouchPhase::Stationary: chosen = &onTouchStationary; break;
    case TouchPhase::Ended: chosen = &onTouchEnded; break;
    case TouchPhase::Cancelled: return;
  }
  chosen->Raise(ScreenPoint(touch.position));
}

void InputController::GetMouseInput() {
  const Input& input = Input::Of(GetRuntime());
  if (input.MouseButtonPressed() && input.IsOverInterface(Input::kMouseFingerId)) return;
  const Vec3 position = ScreenPoint(input.MousePosition());
  if (input.MouseButtonPressed()) {
    onTouchStarted.Raise(position);
  } else if (input.MouseButtonHeld()) {
    if (Distance(position, previousMousePosition) < kStationaryDistance)
      onTouchStationary.Raise(position);
    else
      onTouchMove.Raise(position);
  } else if (input.MouseButtonReleased()) {
    onTouchEnded.Raise(position);
  }
  previousMousePosition = position;
}

}  // namespace tl::game
