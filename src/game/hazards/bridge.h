#pragma once
// A bridge whose moving part shuttles between two points for the whole level, turning half a circle
// before every leg.
#include "platform/core/registry.h"

namespace tl::game {

class Bridge : public Component {
 public:
  static void Describe(TypeBuilder<Bridge>& type);

  Ref<SceneObject> _meshHolder;
  Ref<SceneObject> _point1;
  Ref<SceneObject> _point2;
  /// Units a second.
  float _speed = 2.0f;

  void Start() override;

 private:
  void GoToFirstPoint();
  void GoToSecondPoint();
  void Leg(const Ref<SceneObject>& point, void (Bridge::*next)());
};

}  // namespace tl::game
