/*
 * Credits money and plays the coin show for it. BurstMoneyOnObject launches the coins and then
 * adds the money; from there each coin runs on tween callbacks, from LaunchCoin's drift to
 * FlyToHolder, then Arrive, then the bounce that raises onMoneyShown. `flying_` links the steps: a
 * coin enters it at launch and leaves on arrival, and MoneyInFlight sums the shares still there.
 * The callbacks hold a Ref to their object and test it, since it may be destroyed before a tween
 * ends.
 */
#include "game/feedback/money_particle_controller.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_placement.h"

namespace tl::game {

namespace {
constexpr std::int32_t kTestAmount = 52;
/// The flight from the end of the drift to the badge.
constexpr float kFlightSeconds = 1.0f;
constexpr float kLandedScale = 0.25f;
/// The badge grows by a tenth and back, each half this long.
constexpr float kBounceHalfSeconds = 0.025f;
constexpr float kBounceScale = 1.1f;

/// Moves a rectangle's anchored position to `target` over `seconds`; the returned tween ends with the move.
tween::Tween MoveAnchored(ui::RectTransform& rect, Vec2 target, float seconds) {
  // The axes are two tweens of equal length; only the x one is returned, so a completion callback
  // runs once per move.
  tween::AnchorPosY(rect, target.y, seconds);
  return tween::AnchorPosX(rect, target.x, seconds);
}

/// The anchored position that puts `rect`'s pivot on a screen point already known to be in view.
Vec2 OnScreenAt(const ui::RectTransform& rect, Vec2 screenPoint) {
  return ui::AnchoredPositionAt(rect, Vec3(screenPoint, 1.0f)).value_or(rect.anchoredPosition);
}
}  // namespace

void MoneyParticleController::Describe(TypeBuilder<MoneyParticleController>& type) {
  type.Field("moneyPrefab", &MoneyParticleController::moneyPrefab).Required()
      .Field("canvas", &MoneyParticleController::canvas).Required()
      .Field("moneyHolderTransform", &MoneyParticleController::moneyHolderTransform).Required()
      .Field("moneyHolderParent", &MoneyParticleController::moneyHolderParent).Required()
      .Field("burstCount", &MoneyParticleController::burstCount)
      .Field("minDesiredLength", &MoneyParticleController::minDesiredLength)
      .Field("maxDesiredLength", &MoneyParticleController::maxDesiredLength)
      .Field("speedMin", &MoneyParticleController::speedMin)
      .Field("speedMax", &MoneyParticleController::speedMax)
      .Field("scaleMin", &MoneyParticleController::scaleMin)
      .Field("scaleMax", &MoneyParticleController::scaleMax)
      .Method("BurstMoneyOnObject", &MoneyParticleController::BurstMoneyOnObject, "objectTransform",
              "moneyToGetCount")
      .Method("BurstTest", &MoneyParticleController::BurstTest)
      .Event("onMoneyShown", &MoneyParticleController::onMoneyShown);
}

void MoneyParticleController::OnCreate() {
  SingletonForTemplate::OnCreate();
  // The event is replaced by a fresh one here, so listeners have to be added afterwards.
  onMoneyShown = GameEvent();
}

void MoneyParticleController::Start() { _gameController = GameController::Request(); }

void MoneyParticleController::BurstTest() { BurstMoneyOnObject(&Object(), kTestAmount); }

void MoneyParticleController::BurstMoneyOnObject(SceneObject* objectTransform, std::int32_t moneyToGetCount) {
  // Coins destroyed on the way never reach Arrive, so their entries are cleared out here.
  std::erase_if(flying_, [](const FlyingCoin& f) { return !f.coin; });
  const Vec2 origin = BurstOrigin(objectTransform);
  // A zero or negative count launches nothing, yet the money is still credited below.
  const std::int32_t coins = std::max(burstCount, 0);
  // Each coin shows an equal share; the last one also carries what the division leaves over.
  const std::int32_t share = coins > 0 ? moneyToGetCount / coins : 0;
  // 52 over 5 coins gives four of 10 and a last one of 12; 3 over 5 gives four of 0 and a last one
  // of 3.
  const std::int32_t last = coins > 0 ? moneyToGetCount - share * (coins - 1) : 0;
  for (std::int32_t i = 0; i < coins; ++i) LaunchCoin(origin, i + 1 == coins ? last : share);
  // The coins are in flight before the money changes, so the badge does not jump ahead of them.
  if (!_gameController) _gameController = GameController::Request();
  if (_gameController) _gameController->AddMoney(moneyToGetCount);
}

std::int64_t MoneyParticleController::MoneyInFlight() const {
  // The sum is 64-bit because the shares of several bursts can add up past int 32.
  std::int64_t total = 0;
  for (const FlyingCoin& f : flying_)
    if (f.coin) total += f.share;
  return total;
}

Vec2 MoneyParticleController::GetRandomDirection() const {
  Vec2 direction(random::Range(-1.0f, 1.0f), random::Range(-1.0f, 1.0f));
  const float length = glm::length(direction);
  // A point almost at the centre has no usable direction; it becomes a zero drift instead of a
  // division by nearly nothing.
  direction = length > 0.00001f ? direction / length : Vec2(0.0f);
  return direction * random::Range(minDesiredLength, maxDesiredLength);
}

Vec2 MoneyParticleController::BurstOrigin(const SceneObject* object) const {
  if (const ui::RectTransform* rect = object ? object->GetComponent<ui::RectTransform>() : nullptr)
    return ui::PivotOnScreen(*rect);
  const Camera* camera = Camera::Main();
  if (object && camera) {
    const Vec3 projected = camera->WorldToScreenPoint(object->GetTransform().Position());
    if (projected.z > 0.0f) return {projected.x, projected.y};
  }
  // Behind the camera the projection would mirror the point: start between the screen's centre and the badge.
  const Vec2 centre(static_cast<float>(app::ScreenWidth()) / 2, static_cast<float>(app::ScreenHeight()) / 2);
  const SceneObject* holder = moneyHolderTransform.Get();
  const ui::RectTransform* badge = holder ? holder->GetComponent<ui::RectTransform>() : nullptr;
  // On a 1000 by 2000 screen with the badge at (900, 1800) the coins start at (700, 1400); with no
  // badge they start at the centre.
  return badge ? (centre + ui::PivotOnScreen(*badge)) / 2.0f : centre;
}

bool MoneyParticleController::LaunchCoin(Vec2 origin, std::int32_t share) {
  ui::Canvas* parent = canvas.Get();
  ui::RectTransform* coin = parent && moneyPrefab ? moneyPrefab.Instantiate(&parent->Object()) : nullptr;
  // A coin that could not be made gets no entry, so its share is never counted as in flight.
  if (!coin) return false;
  const float s = random::Range(scaleMin, scaleMax);
  coin->Object().GetTransform().SetLocalScale(Vec3(s));
  coin->anchoredPosition = OnScreenAt(*coin, origin);
  flying_.push_back({&coin->Object(), share});

  // The drift already includes its length, so the time is distance over speed: 20 units at 10 per
  // second take 2 seconds.
  const Vec2 drift = GetRandomDirection();
  const float speed = random::Range(speedMin, speedMax);
  const float distance = glm::length(drift);
  // A drift at no speed ends where it starts rather than never.
  const float seconds = distance > 0.0f && speed > 0.0f ? distance / speed : 0.0f;
  Ref<ui::RectTransform> handle(coin);
  MoveAnchored(*coin, coin->anchoredPosition + drift, seconds)
      .OnComplete([this, handle] {
        if (handle) FlyToHolder(*handle);
      })
      .SetLink(*this);
  return true;
}

void MoneyParticleController::FlyToHolder(ui::RectTransform& coin) {
  tween::LocalScale(coin.Object(), Vec3(kLandedScale), kFlightSeconds);
  // The target is taken once, when the flight starts. With no badge the coin shrinks in place for
  // the same time and still arrives, so its share leaves the flight.
  const SceneObject* holder = moneyHolderTransform.Get();
  const ui::RectTransform* badge = holder ? holder->GetComponent<ui::RectTransform>() : nullptr;
  const Vec2 target = badge ? OnScreenAt(coin, ui::PivotOnScreen(*badge)) : coin.anchoredPosition;
  Ref<SceneObject> handle(&coin.Object());
  MoveAnchored(coin, target, kFlightSeconds)
      .OnComplete([this, handle] {
        if (handle) Arrive(*handle);
      })
      .SetLink(*this);
}

void MoneyParticleController::Arrive(SceneObject& coin) {
  // Removed before the bounce, so that a listener of onMoneyShown that asks MoneyInFlight no
  // longer finds this share.
  std::erase_if(flying_, [&coin](const FlyingCoin& f) { return !f.coin || f.coin.Get() == &coin; });
  BounceMoneyHolder();
  GetRuntime().Destroy(coin);
}

void MoneyParticleController::BounceMoneyHolder() {
  SceneObject* holder = moneyHolderParent.Get();
  // With nothing to bounce the event is raised at once, so the label still gets its cue.
  if (!holder) {
    ShowMoney();
    return;
  }
  Ref<SceneObject> handle(holder);
  tween::LocalScale(*holder, Vec3(kBounceScale), kBounceHalfSeconds)
      .SetEase(tween::Ease::Linear)
      .OnComplete([this, handle] {
        if (!handle) return;
        tween::LocalScale(*handle, Vec3(1.0f), kBounceHalfSeconds)
            .SetEase(tween::Ease::Linear)
            .OnComplete([this, handle] {
              // Whatever else scaled the object meanwhile, it ends at exactly 1, which the bounce
              // takes as its rest scale.
              if (handle) handle->GetTransform().SetLocalScale(Vec3(1.0f));
              ShowMoney();
            })
            .SetLink(*this);
      })
      .SetLink(*this);
}

void MoneyParticleController::ShowMoney() { onMoneyShown.Raise(); }

}  // namespace tl::game
