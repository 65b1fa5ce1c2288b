/*
 * Each frame, turns a key press or a touch gesture into a flip of the panel's own active flag. The
 * two are joined by an or, so both in one frame still flip it once.
 */
#include "game/devtools/developer_overlay.h"

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace tl::game {

namespace {
constexpr Key kToggleKey = Key::F1;
constexpr int kTapFingers = 3;
}  // namespace

void DeveloperOverlay::Describe(TypeBuilder<DeveloperOverlay>& type) {
  type.Field("_panel", &DeveloperOverlay::_panel).Required().Method("Toggle", &DeveloperOverlay::Toggle);
}

void DeveloperOverlay::OnCreate() {
  if (!app::IsDevelopmentBuild()) Destroy(Object());
}

void DeveloperOverlay::Update() {
  if (!app::IsDevelopmentBuild()) return;  // the release build's overlay is on its way out
  if (GetRuntime().Keys().WasPressed(kToggleKey) || ThreeFingerTap()) Toggle();
}

void DeveloperOverlay::Toggle() {
  if (_panel) _panel->SetActive(!_panel->ActiveSelf());
}

bool DeveloperOverlay::ThreeFingerTap() const {
  int down = 0;
  int began = 0;
  for (const Touch& touch : Input::Of(GetRuntime()).Touches()) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) continue;
    ++down;
    if (touch.phase == TouchPhase::Began) ++began;
  }
  // down - began is the number of fingers already held: 3 down with 1 begun gives 2, so it fires;
  // next frame 3 - 0 is 3, so holding does not repeat it.
  return down >= kTapFingers && down - began < kTapFingers;
}

}  // namespace tl::game
