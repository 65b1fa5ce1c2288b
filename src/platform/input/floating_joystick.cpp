/*
 * Each Update first lets a free joystick adopt a press, then turns the holder's pointer into a
 * deflection measured from where that press landed. PickUp sets the holder and the centre, and
 * they stay fixed until HolderPosition finds no pointer or the component is disabled; both ways
 * out go through LetGo. A press can only be adopted in the frame it begins, so Update needs the
 * frame's input to be fixed beforehand.
 */
#include "platform/input/floating_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/live_list.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace tl {

// With range 100, an offset of (30, -40) becomes (0.3, 0.4), length 0.5. Snapped, its angle of
// about 53 degrees rounds to 45 and gives (1, 1), so a snapped diagonal is longer than 1.
Vec2 JoystickDeflection(Vec2 offset, float range, float deadZone, bool snapToAxes) {
  // Written as a negation so that a NaN range is turned away along with zero and negative ones
  // before the division.
  if (!(range > 0.0f)) return Vec2(0.0f);
  Vec2 d(offset.x / range, -offset.y / range);
  const float length = glm::length(d);
  // Zero length has its own test because a dead zone of 0 would let it through, and atan2(0, 0)
  // would then snap to the right.
  if (length == 0.0f || length < deadZone) return Vec2(0.0f);
  if (length > 1.0f) d /= length;
  if (!snapToAxes) return d;
  const float eighth = kPi / 4.0f;
  const float angle = std::round(std::atan2(d.y, d.x) / eighth) * eighth;
  return Vec2(std::round(std::cos(angle)), std::round(std::sin(angle)));
}

void FloatingJoystick::Describe(TypeBuilder<FloatingJoystick>& type) {
  type.Field("areaMin", &FloatingJoystick::areaMin)
      .Field("areaMax", &FloatingJoystick::areaMax)
      .Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("snapToAxes", &FloatingJoystick::snapToAxes);
}

void FloatingJoystick::OnEnable() { LiveList<FloatingJoystick>::Of(GetRuntime()).Add(*this); }

void FloatingJoystick::OnDisable() {
  // Drops the hold so that a joystick enabled again later starts free and reads zero.
  LetGo();
  LiveList<FloatingJoystick>::Of(GetRuntime()).Remove(*this);
}

void FloatingJoystick::Update() {
  const Input& input = Input::Of(GetRuntime());
  // A press adopted here goes on to the lines below in the same frame, where the pointer still
  // equals the centre and the deflection is zero.
  if (holder_ == Holder::None) PickUp(input);
  if (holder_ == Holder::None) return;
  const std::optional<Vec2> pointer = HolderPosition(input);
  if (!pointer) {
    LetGo();
    return;
  }
  deflection_ = JoystickDeflection(*pointer - center_, handleRange, deadZone, snapToAxes);
}

bool FloatingJoystick::InArea(Vec2 position) const {
  const Vec2 screen(static_cast<float>(app::ScreenWidth()), static_cast<float>(app::ScreenHeight()));
  // The fractions are scaled on each call, so the area follows a change of screen size. Its edges
  // count as inside.
  const Vec2 low = areaMin * screen, high = areaMax * screen;
  return position.x >= low.x && position.x <= high.x && position.y >= low.y && position.y <= high.y;
}

void FloatingJoystick::PickUp(const Input& input) {
  // Touches are tried before the mouse, and the earliest touch that began inside the area wins.
  // One that began outside and slides in is not picked up.
  for (const Touch& touch : input.Touches()) {
    if (touch.phase == TouchPhase::Began && InArea(touch.position)) {
      holder_ = Holder::Finger;
      fingerId_ = touch.fingerId;
      center_ = touch.position;
      return;
    }
  }
  if (input.MouseButtonPressed() && InArea(input.MousePosition())) {
    holder_ = Holder::Mouse;
    center_ = input.MousePosition();
  }
}

std::optional<Vec2> FloatingJoystick::HolderPosition(const Input& input) const {
  if (holder_ == Holder::Mouse) return input.MouseButtonHeld() ? std::optional(input.MousePosition()) : std::nullopt;
  // A finger missing from the list counts as let go, just like one that ended or was cancelled.
  for (const Touch& touch : input.Touches())
    if (touch.fingerId == fingerId_)
      return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled ? std::nullopt
                                                                                       : std::optional(touch.position);
  return std::nullopt;
}

void FloatingJoystick::LetGo() {
  // The centre is left as it was, so Center still gives the last press point after a release.
  holder_ = Holder::None;
  deflection_ = Vec2(0.0f);
}

}  // namespace tl
