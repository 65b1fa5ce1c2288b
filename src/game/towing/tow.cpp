/*
 * Turns touches into a reeling speed and, once the car has arrived, loads it with a chain of
 * tweens. A touch only sets `_pull` and raises an event; FixedUpdate reads the flag, ramps the
 * speed and pulls the rope. After Animate the work runs in callbacks: TakeCar when the first turn
 * ends, BounceCar when the lift ends, Complete when the second turn ends. TakeCar and BounceCar
 * look the car up through the anchor again and do nothing if it is gone.
 */
#include "game/towing/tow.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "game/touch/input_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

namespace tl::game {

namespace {
/// The loading animation: the handle turns to the car and back in these times, with a pause between.
constexpr float kHandleTurnSeconds = 1.0f;
constexpr float kPauseSeconds = 0.5f;
/// How far ahead of the handle lies the point it turns back to; any distance gives the same direction.
constexpr float kLookAheadDistance = 4.0f;
/// The car is lifted to this far below the handle's tip, in this time.
constexpr float kBelowTip = 1.5f;
constexpr float kLiftSeconds = 0.5f;
/// Having landed, the car dips this far and springs back, in these times.
constexpr float kBounceDepth = 0.22f;
constexpr float kBounceDownSeconds = 0.08f;
constexpr float kBounceUpSeconds = 0.2f;
}  // namespace

void Tow::Describe(TypeBuilder<Tow>& type) {
  // `_maxPullSpeed` may not be negative because Pull caps the speed with it: a cap of -1 would
  // make the speed -1 and hand the rope a negative length.
  type.Field("_anchor", &Tow::_anchor).Required()
      .Field("_handle", &Tow::_handle).Required()
      .Field("_handleTip", &Tow::_handleTip).Required()
      .Field("_maxPullSpeed", &Tow::_maxPullSpeed).AtLeast(0)
      .Field("_acceleration", &Tow::_acceleration)
      .Field("_deacceleration", &Tow::_deacceleration)
      .Method("Animate", &Tow::Animate)
      .Event("OnPull", &Tow::OnPull)
      .Event("OnStop", &Tow::OnStop)
      .Event("onCarLanded", &Tow::onCarLanded);
}

// Only the direct parent is searched. A tow placed deeper finds no controller, and AcceptsTouch
// then refuses every touch, so it could never start reeling.
void Tow::OnCreate() {
  SceneObject* parent = Object().Parent();
  _towController = parent ? parent->GetComponent<TowController>() : nullptr;
  if (_towController) _towController->AddTow(this);
}

void Tow::Start() {
  _inputController = InputController::Instance();
  if (_inputController) {
    _inputController->onTouchStarted.AddListener(this, &Tow::OnTouchStarted);
    _inputController->onTouchEnded.AddListener(this, &Tow::OnMouseEnded);
  }
  if (GameController* game = GameController::Instance()) game->onFail.AddListener(this, &Tow::OnGameFailed);
}

void Tow::OnDestroyed() {
  if (!_inputController) return;
  _inputController->onTouchStarted.RemoveListener(this, &Tow::OnTouchStarted);
  _inputController->onTouchEnded.RemoveListener(this, &Tow::OnMouseEnded);
}

void Tow::FixedUpdate() { Pull(); }

// The speed alone does not tell: Pull stops updating it once the car breaks or arrives or the
// level is lost, so it can stay above 0.
bool Tow::Reeling() const { return _pullSpeed > 0.0f && CarOnItsWay(); }

bool Tow::CarOnItsWay() const {
  const TargetCar* car = _anchor ? _anchor->AttachedCar() : nullptr;
  return car && !car->Broken() && !car->ArivedToTow() && !_failed;
}

void Tow::Pull() {
  if (!CarOnItsWay()) return;
  // With an acceleration of 4 and a step of 0.02 s, the first held step raises the speed from 0 to
  // 0.08 and pulls 0.08 * 0.02 = 0.0016 units of rope.
  const float step = static_cast<float>(GetRuntime().FixedDeltaTime());
  if (_pull)
    _pullSpeed = std::min(_pullSpeed + _acceleration * step, _maxPullSpeed);
  else
    _pullSpeed = std::max(_pullSpeed - _deacceleration * step, 0.0f);
  // CarOnItsWay has already proved that `_anchor` is set.
  IRope* rope = _anchor->Rope();
  if (rope && rope->IsAttachedToCar()) rope->Pull(step * _pullSpeed);
}

bool Tow::AcceptsTouch() const {
  const TargetCar* car = _anchor ? _anchor->AttachedCar() : nullptr;
  if (!car) return false;
  return !car->Broken() && !car->ArivedToTow() && _towController && _towController->IsAllTowsAttached();
}

void Tow::OnTouchStarted(Vec3 /*position*/) {
  if (!AcceptsTouch()) return;
  _pull = true;
  OnPull.Raise();
}

void Tow::OnMouseEnded(Vec3 /*position*/) {
  if (!AcceptsTouch()) return;
  _pull = false;
  OnStop.Raise();
}

void Tow::OnGameFailed() { _failed = true; }

void Tow::Animate() {
  TargetCar* car = _anchor ? _anchor->AttachedCar() : nullptr;
  if (!car || !_handle) return;
  // Every value is taken now: the handle turns back to where it faced before the first turn.
  const Transform& handle = _handle->GetTransform();
  const Vec3 up = handle.Up();
  const Vec3 ahead = handle.Position() + kLookAheadDistance * handle.Forward();
  tween::Sequence loading = tween::MakeSequence();
  // Timeline: the first turn ends at 1 s and starts the lift, the pause lasts until 1.5 s, and the
  // turn back ends at 2.5 s.
  loading.Append(tween::LookAt(*_handle, car->GetTransform().Position(), up, kHandleTurnSeconds)
                     .SetEase(tween::Ease::Linear)
                     .OnComplete([this] { TakeCar(); }));
  loading.Append(tween::LookAt(*_handle, ahead, up, kHandleTurnSeconds)
                     .SetEase(tween::Ease::Linear)
                     .SetDelay(kPauseSeconds)
                     .OnComplete([this] { Complete(); }));
  loading.SetLink(*this);
}

void Tow::TakeCar() {
  TargetCar* car = _anchor ? _anchor->AttachedCar() : nullptr;
  if (!car || !_handle || !_handleTip) return;
  SceneObject& carObject = car->Object();
  // As a child of the handle the car swings round with it when it turns back.
  carObject.SetParent(_handle.Get(), true);
  // From here the tweens place the car, so forces and contacts must not move it as well.
  if (auto* body = carObject.GetComponent<Rigidbody>()) body->SetKinematic(true);
  if (auto* collider = carObject.GetComponent<Collider>()) collider->SetEnabled(false);
  const Transform& tip = _handleTip->GetTransform();
  // The target is a fixed world position, so the handle must stand still during the lift:
  // kLiftSeconds may not exceed kPauseSeconds.
  tween::Move(carObject, tip.Position() - Vec3(0.0f, kBelowTip, 0.0f), kLiftSeconds)
      .SetEase(tween::Ease::Linear)
      .OnComplete([this] {
        onCarLanded.Raise();
        BounceCar();
      })
      .SetLink(*this);
  const Vec3 tipEuler = tip.Euler();
  tween::Rotate(carObject, Vec3(tipEuler.x, tipEuler.y - 180.0f, tipEuler.z), kLiftSeconds).SetEase(tween::Ease::Linear);
}

void Tow::BounceCar() {
  TargetCar* car = _anchor ? _anchor->AttachedCar() : nullptr;
  if (!car) return;
  SceneObject& carObject = car->Object();
  // The handle is turning back during the bounce, so the dip is measured in the handle's space;
  // world positions would leave the car behind.
  const Vec3 rest = carObject.GetTransform().LocalPosition();
  tween::Sequence bounce = tween::MakeSequence();
  bounce.Append(tween::LocalMove(carObject, rest - Vec3(0.0f, kBounceDepth, 0.0f), kBounceDownSeconds).SetEase(tween::Ease::OutQuad));
  bounce.Append(tween::LocalMove(carObject, rest, kBounceUpSeconds).SetEase(tween::Ease::OutBack));
  bounce.SetLink(*this);
}

void Tow::Complete() {
  // Set before the check, which also asks this tow; otherwise the last truck to finish could not
  // win the level.
  completed_ = true;
  if (_towController) _towController->CheckAndWin();
}

}  // namespace tl::game
