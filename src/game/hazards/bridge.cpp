#include "game/hazards/bridge.h"

#include "platform/tween/tween.h"

namespace tl::game {

void Bridge::Describe(TypeBuilder<Bridge>& type) {
  type.Field("_meshHolder", &Bridge::_meshHolder).Required()
      .Field("_point1", &Bridge::_point1).Required()
      .Field("_point2", &Bridge::_point2).Required()
      .Field("_speed", &Bridge::_speed);
}

void Bridge::Start() { GoToFirstPoint(); }

void Bridge::GoToFirstPoint() { Leg(_point1, &Bridge::GoToSecondPoint); }
void Bridge::GoToSecondPoint() { Leg(_point2, &Bridge::GoToFirstPoint); }

void Bridge::Leg(const Ref<SceneObject>& point, void (Bridge::*next)()) {
  if (!_meshHolder || !point) return;
  Transform& holder = _meshHolder->GetTransform();
  const Vec3 euler = holder.Euler();
  holder.SetEuler({euler.x, euler.y + 180.0f, euler.z});
  tween::Move(*_meshHolder, point->GetTransform().Position(), _speed)
      .SetSpeedBased()
      .SetEase(tween::Ease::Linear)
      .OnComplete([this, next] { (this->*next)(); })
      .SetLink(*this);
}

}  // namespace tl::game
