#pragma once
// The upgrade menu's service: slides the menu open and closed and relays which upgrade was bought or is
// being set up at a level load. What an upgrade does to the game listens to its two events (bound in the
// scene) and reads UpgradeObject and UpgradeType while they are raised.
#include <typeindex>

#include "game/flow/game_events.h"
#include "game/flow/singleton_for_template.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::ui {
class RectTransform;
}

namespace tl::game {

class UpgradeController final : public SingletonForTemplate<UpgradeController> {
 public:
  static void Describe(TypeBuilder<UpgradeController>& type);

  /// Raised after a purchase.
  GameEvent OnUpgrade;
  /// Raised for each upgrade at every level load.
  GameEvent OnUpgradeInitialization;

  /// The type and the widget of the upgrade the last raised event was about.
  std::type_index UpgradeType() const { return _upgradeType; }
  SceneObject* UpgradeObject() const { return _upgradeObject.Get(); }

  void RaiseUpgradeInitializatonEvent(SceneObject* upgradeObject, std::type_index upgradeType);
  void RaiseUpgradeEvent(SceneObject* upgradeObject, std::type_index upgradeType);
  /// Slides the menu to its open (closed) position from wherever it is, stopping a slide under way.
  void OpenUpgradeMenu();
  void CloseUpgradeMenu();
  /// Gives the player 3000 money, in development builds only.
  void AddMoney();

  void OnCreate() override;

 private:
  void Animate(float target);

  /// The menu panel that slides.
  Ref<ui::RectTransform> _upgradeMenu;
  /// Anchored vertical positions of the open and the closed menu, layout units.
  float _openPosition = 0.0f;
  float _closePosition = 0.0f;
  /// Slide speed, layout units per second (above 0).
  float _animationSpeed = 0.0f;
  std::type_index _upgradeType = typeid(void);
  Ref<SceneObject> _upgradeObject;
};

}  // namespace tl::game
