/*
 * Slides the upgrade menu between two anchored heights and passes upgrade events on to their
 * listeners. Each raise call stores the widget and the type first and raises the event second, so
 * a listener that reads them back finds the upgrade the event is about. Both slides share one
 * tween id, so starting one ends the other.
 */
#include "game/upgrades/upgrade_controller.h"

#include "game/flow/game_controller.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace tl::game {

namespace {
constexpr const char* kMenuAnimation = "MenuAnimation";
constexpr std::int32_t kDevelopmentMoney = 3000;
}  // namespace

void UpgradeController::Describe(TypeBuilder<UpgradeController>& type) {
  type.Field("_upgradeMenu", &UpgradeController::_upgradeMenu).Required()
      .Field("_openPosition", &UpgradeController::_openPosition)
      .Field("_closePosition", &UpgradeController::_closePosition)
      .Field("_animationSpeed", &UpgradeController::_animationSpeed).Required().Positive()
      .Method("OpenUpgradeMenu", &UpgradeController::OpenUpgradeMenu)
      .Method("CloseUpgradeMenu", &UpgradeController::CloseUpgradeMenu)
      .Method("AddMoney", &UpgradeController::AddMoney)
      .Event("OnUpgrade", &UpgradeController::OnUpgrade)
      .Event("OnUpgradeInitialization", &UpgradeController::OnUpgradeInitialization);
}

void UpgradeController::OnCreate() {
  SingletonForTemplate::OnCreate();
  OnUpgrade = GameEvent();
  OnUpgradeInitialization = GameEvent();
}

void UpgradeController::RaiseUpgradeInitializatonEvent(SceneObject* upgradeObject, std::type_index upgradeType) {
  // The pair is not cleared afterwards: it names this upgrade until the next raise of either
  // event.
  _upgradeObject = upgradeObject;
  _upgradeType = upgradeType;
  OnUpgradeInitialization.Raise();
}

void UpgradeController::RaiseUpgradeEvent(SceneObject* upgradeObject, std::type_index upgradeType) {
  _upgradeObject = upgradeObject;
  _upgradeType = upgradeType;
  OnUpgrade.Raise();
}

void UpgradeController::OpenUpgradeMenu() { Animate(_openPosition); }
void UpgradeController::CloseUpgradeMenu() { Animate(_closePosition); }

void UpgradeController::Animate(float target) {
  // Comes before the menu check, so a running slide ends even when the menu reference is empty.
  tween::Kill(kMenuAnimation);
  ui::RectTransform* menu = _upgradeMenu.Get();
  if (!menu) return;
  // Speed-based, so the time depends on the distance left: at 500 units per second, 250 units take
  // half a second.
  tween::AnchorPosY(*menu, target, _animationSpeed).SetSpeedBased().SetEase(tween::Ease::Linear).SetId(kMenuAnimation);
}

void UpgradeController::AddMoney() {
  if (!app::IsDevelopmentBuild()) {
    log::Warning("Free money is only given in development builds");
    return;
  }
  if (GameController* game = GameController::Request()) game->AddMoney(kDevelopmentMoney);
}

}  // namespace tl::game
