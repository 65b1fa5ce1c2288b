#pragma once
// The tows of a level: pulling may begin only once every hook is attached, the level is won when every tow
// is completed, and while hooks are still being placed every touch hides the in-game interface until the
// finger lifts. Every tow is a direct child of the object that carries it and adds itself at creation.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class InputController;
class Tow;
class UIController;

class TowController final : public Component {
 public:
  static void Describe(TypeBuilder<TowController>& type);

  void AddTow(Tow* tow);
  /// Removes the first occurrence.
  void RemoveTow(Tow* tow);
  /// In registration order.
  const std::vector<Ref<Tow>>& Tows() const { return _tows; }

  /// Completes the game when every tow is completed.
  void CheckAndWin();
  /// True when the hook of every tow is attached (an empty level counts as attached).
  bool IsAllTowsAttached() const;

  void Start() override;

 private:
  void OnTouchStarted(Vec3 position);
  void OnMouseEnded(Vec3 position);
  void SetInGameInterface(bool shown) const;

  std::vector<Ref<Tow>> _tows;
  Ref<InputController> _inputController;
  Ref<UIController> _uiController;
};

}  // namespace tl::game
