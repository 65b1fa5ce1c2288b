/*
 * Drives the moving part with one tween per leg, where the end of each leg starts the other. The
 * leg's target is kept in heading_, and the forecast works from that, the part's present position
 * and the speed, without touching the tween.
 */
#include "game/hazards/bridge.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween.h"

namespace tl::game {

void Bridge::Describe(TypeBuilder<Bridge>& type) {
  type.Field("_meshHolder", &Bridge::_meshHolder).Required()
      .Field("_point1", &Bridge::_point1).Required()
      .Field("_point2", &Bridge::_point2).Required()
      .Field("_speed", &Bridge::_speed).Positive();
}

void Bridge::Start() { GoToFirstPoint(); }

void Bridge::GoToFirstPoint() { Leg(_point1, &Bridge::GoToSecondPoint); }
void Bridge::GoToSecondPoint() { Leg(_point2, &Bridge::GoToFirstPoint); }

void Bridge::Leg(const Ref<SceneObject>& point, void (Bridge::*next)()) {
  // Without a holder or a target no tween starts, so the chain of legs ends here.
  if (!_meshHolder || !point) return;
  heading_ = point;
  Transform& holder = _meshHolder->GetTransform();
  const Vec3 euler = holder.Euler();
  holder.SetEuler({euler.x, euler.y + 180.0f, euler.z});
  tween::Move(*_meshHolder, point->GetTransform().Position(), _speed)
      .SetSpeedBased()
      .SetEase(tween::Ease::Linear)
      .OnComplete([this, next] { (this->*next)(); })
      .SetLink(*this);
}

Vec3 Bridge::HolderPositionAt(double secondsAhead) const {
  if (!_meshHolder) return Vec3(0.0f);
  const Vec3 now = _meshHolder->GetTransform().Position();
  if (!heading_ || !_point1 || !_point2 || _speed <= 0.0f) return now;
  const Vec3 to = heading_->GetTransform().Position();
  // The end the part will turn to after reaching its present target.
  const Vec3 back = (heading_ == _point1 ? _point2 : _point1)->GetTransform().Position();
  float run = _speed * static_cast<float>(std::max(secondsAhead, 0.0));
  const float ahead = glm::distance(now, to);
  // Still on the present leg. At the target itself the distance is too small to divide by.
  if (run <= ahead) return ahead > 1e-6f ? now + (to - now) * (run / ahead) : now;
  run -= ahead;
  const float length = glm::distance(to, back);
  if (length < 1e-6f) return to;
  // From `to`, every two lengths bring the part back there.
  const float u = std::fmod(run, 2.0f * length);
  // With points 10 apart, speed 2 and 4 units still to go, 8 seconds give a run of 16, of which 12
  // remain after the target. That is past one length, so the part is 2 units out from `back` on
  // its return.
  return u <= length ? to + (back - to) * (u / length) : back + (to - back) * ((u - length) / length);
}

}  // namespace tl::game
