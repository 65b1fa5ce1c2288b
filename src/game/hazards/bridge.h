#pragma once
// A bridge whose moving part shuttles between two points for the whole level, turning half a circle
// before every leg.
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class Bridge final : public Component {
 public:
  static void Describe(TypeBuilder<Bridge>& type);

  Ref<SceneObject> _meshHolder;
  Ref<SceneObject> _point1;
  Ref<SceneObject> _point2;
  /// Units a second, above 0.
  float _speed = 2.0f;

  void Start() override;

  /// Where the moving part will be `secondsAhead` from now: it runs on to the point it heads for at `_speed`,
  /// then shuttles between the two points (the half turn at each end takes no time).
  Vec3 HolderPositionAt(double secondsAhead) const;

 private:
  void GoToFirstPoint();
  void GoToSecondPoint();
  void Leg(const Ref<SceneObject>& point, void (Bridge::*next)());

  /// The point the moving part is on its way to.
  Ref<SceneObject> heading_;
};

}  // namespace tl::game
