#pragma once
// The scene service that pays money with a small show: coins burst out on the interface canvas from the
// screen point of a scene object, drift outwards, then fly to the money badge, which bounces at every
// arrival.
//
// The amount is credited when the burst starts, so a burst torn down before its coins land (the level
// changes, the player quits) still pays. The coins only show it: each carries a share of the amount, the
// badge shows the balance less the shares still in flight, and `onMoneyShown` (after each bounce) tells the
// interface to rewrite it, so it counts up as they land.
#include <cstdint>
#include <vector>

#include "game/flow/game_events.h"
#include "game/flow/singleton_for_template.h"
#include "platform/core/asset.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::ui {
class Canvas;
class RectTransform;
}  // namespace tl::ui

namespace tl::game {

class GameController;

class MoneyParticleController final : public SingletonForTemplate<MoneyParticleController> {
 public:
  static void Describe(TypeBuilder<MoneyParticleController>& type);

  /// Raised when the badge has bounced for a landed coin: its label should be rewritten now.
  GameEvent onMoneyShown;

  /// The coin copied for every coin of a burst.
  TemplateRef<ui::RectTransform> moneyPrefab;
  /// The canvas the coins are made under.
  Ref<ui::Canvas> canvas;
  /// The interface element the coins fly to.
  Ref<SceneObject> moneyHolderTransform;
  /// The object that bounces at each arrival.
  Ref<SceneObject> moneyHolderParent;
  /// Coins per burst.
  std::int32_t burstCount = 5;
  /// Shortest and longest outward drift, canvas units.
  float minDesiredLength = 0.0f;
  float maxDesiredLength = 0.0f;
  /// Slowest and fastest outward speed, canvas units per second.
  float speedMin = 4.0f;
  float speedMax = 10.0f;
  /// Smallest and largest coin scale.
  float scaleMin = 0.2f;
  float scaleMax = 0.5f;

  /// Credits `moneyToGetCount` now and starts a burst of coins from `objectTransform`'s screen point (an
  /// interface element's own, a scene object's through the main camera) that shows it landing. A point behind
  /// the camera (or no object) starts the coins on the badge's side of the screen. Returns at once.
  void BurstMoneyOnObject(SceneObject* objectTransform, std::int32_t moneyToGetCount);
  /// Pays 52 from this controller's own object.
  void BurstTest();
  /// The money credited by bursts whose coins are still on their way (coins that were destroyed on the way
  /// no longer count).
  std::int64_t MoneyInFlight() const;

  void OnCreate() override;
  void Start() override;

 private:
  struct FlyingCoin {
    Ref<SceneObject> coin;
    std::int32_t share = 0;
  };

  /// An outward offset in the screen plane, canvas units.
  Vec2 GetRandomDirection() const;
  /// Where a burst from `object` starts, in screen pixels.
  Vec2 BurstOrigin(const SceneObject* object) const;
  /// Makes one coin at `origin` and sends it on its way; false when no coin could be made.
  bool LaunchCoin(Vec2 origin, std::int32_t share);
  void FlyToHolder(ui::RectTransform& coin);
  void Arrive(SceneObject& coin);
  void BounceMoneyHolder();
  void ShowMoney();

  Ref<GameController> _gameController;
  std::vector<FlyingCoin> flying_;
};

}  // namespace tl::game
