/*
 * Animates hint hands from the runtime clock. HintHand records the resting scale at Start, Phase
 * folds time into a repeating fraction, and Press sizes the hand from the recorded scale. DragDemo
 * and HoldPulse turn the phase into a press every frame, and DragDemo also places the hand on the
 * screen.
 */
#include "game/hints/hint_motions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "platform/camera/camera.h"
#include "platform/core/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_placement.h"

namespace tl::game {

namespace {
// The cycle, as fractions of it: press at the hook, slide to the car, let go, rest.
constexpr float kPressEnd = 0.15f;
constexpr float kSlideEnd = 0.65f;
constexpr float kReleaseEnd = 0.8f;

// Expects t from 0 to 1. The slope is zero at both ends, so the hand starts and stops gently.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// Prefers the car's anchor point and falls back to the car's own position; empty when there is no
// car.
std::optional<Vec3> CarPoint() {
  const TargetCar* car = Runtime::Current()->FindFirstObjectOfType<TargetCar>();
  if (!car) return std::nullopt;
  const SceneObject* point = car->AnchorPoint();
  return (point ? point->GetTransform() : car->GetTransform()).Position();
}
}  // namespace

// Press multiplies this stored scale, not the current one, so presses do not compound from frame
// to frame.
void HintHand::Start() { restScale_ = Object().GetTransform().LocalScale(); }

float HintHand::Phase() const {
  // The remainder is taken in double, since a large clock value narrowed to float first would make
  // the motion jerky.
  return static_cast<float>(std::fmod(GetRuntime().Time(), static_cast<double>(cycleSeconds))) / cycleSeconds;
}

void HintHand::Press(float amount) {
  Object().GetTransform().SetLocalScale(restScale_ * (1.0f + (pressScale - 1.0f) * amount));
}

void DragDemo::Describe(TypeBuilder<DragDemo>& type) { DescribeHand(type); }

void DragDemo::Update() {
  ui::RectTransform* rect = Object().GetComponent<ui::RectTransform>();
  const Camera* camera = Camera::Main();
  const Anchor* hook = GetRuntime().FindFirstObjectOfType<Anchor>();
  const std::optional<Vec3> car = CarPoint();
  if (!rect || !camera || !hook || !car) return;

  const float phase = Phase();
  // Held at 0 until the press ends and at 1 once the slide is over. Phase 0.4 gives (0.4 - 0.15) /
  // 0.5 = 0.5, halfway to the car.
  const float along = SmoothStep(std::clamp((phase - kPressEnd) / (kSlideEnd - kPressEnd), 0.0f, 1.0f));
  const Vec3 from = camera->WorldToScreenPoint(hook->GetTransform().Position());
  const Vec3 to = camera->WorldToScreenPoint(*car);
  if (const std::optional<Vec2> place = ui::AnchoredPositionAt(*rect, from + (to - from) * along)) {
    rect->anchoredPosition = *place;
  }
  // Down from phase 0.075, midway through the press, until 0.8, so the hand rests on the car for a
  // moment before it lets go.
  Press(phase >= kPressEnd * 0.5f && phase < kReleaseEnd ? 1.0f : 0.0f);
}

void HoldPulse::Describe(TypeBuilder<HoldPulse>& type) { DescribeHand(type); }

void HoldPulse::Update() {
  Press(0.5f * (1.0f - std::cos(2.0f * 3.14159265f * Phase())));  // eases down and back up each cycle
}

}  // namespace tl::game
