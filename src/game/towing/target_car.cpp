/*
 * Runs a car from waiting on the road to arriving at its truck. OnCreate joins the level's
 * controller, and AttachToAnchor subscribes the car to its truck's pull and stop events. Those
 * only switch flags and the body's kinematic state, while FixedUpdate reads the flags and adjusts
 * the speed in each physics step. Trigger contacts drive the marker, the hazards and the arrival.
 */
#include "game/towing/target_car.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/marker_pulse.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/rigidbody.h"

namespace tl::game {

void TargetCar::Describe(TypeBuilder<TargetCar>& type) {
  type.Field("_anchorPoint", &TargetCar::_anchorPoint)
      .Field("_meshHolder", &TargetCar::_meshHolder)
      .Field("_carPartMaterial", &TargetCar::_carPartMaterial)
      .Field("_anchorSprite", &TargetCar::_anchorSprite)
      .Field("_inputCollider", &TargetCar::_inputCollider)
      .Field("_maxSpeed", &TargetCar::_maxSpeed).AtLeast(0)
      .Field("_deacceleration", &TargetCar::_deacceleration)
      .Field("_angularDeacceleration", &TargetCar::_angularDeacceleration)
      .Field("_hitRadius", &TargetCar::_hitRadius)
      .Field("_maxPartSpeed", &TargetCar::_maxPartSpeed)
      .Field("crashParticle", &TargetCar::crashParticle)
      .Field("splash", &TargetCar::splash)
      .Method("Fail", &TargetCar::Fail)
      .Event("onAttach", &TargetCar::onAttach)
      .Event("onCrash", &TargetCar::onCrash)
      .Event("onFall", &TargetCar::onFall)
      .Event("onSink", &TargetCar::onSink);
}

void TargetCar::OnCreate() {
  SceneObject* parent = Object().Parent();
  _carController = parent ? parent->GetComponent<TargetCarController>() : nullptr;
  if (_carController) _carController->AddCar(this);
  onAttach = GameEvent();
}

void TargetCar::Start() {
  _rigidbody = Object().GetComponent<Rigidbody>();
  LayerTable& layers = GetRuntime().Layers();
  _holeLayer = layers.NameToLayer("Hole");
  _waterLayer = layers.NameToLayer("Water");
  _anchorLayer = layers.NameToLayer("Anchor");
  _carPartLayer = layers.NameToLayer("CarPart");
  if (GameController* game = GameController::Instance()) game->onFail.AddListener(this, &TargetCar::OnGameFailed);
  // Taken before any pulse, since each pulse is sized from this resting scale and not from the
  // current one.
  if (_anchorSprite) _anchorScale = _anchorSprite->GetTransform().LocalScale();
}

void TargetCar::FixedUpdate() {
  if (!_rigidbody) return;
  // Checked first, so broken and arrived cars freeze too. It is repeated every step because OnPull
  // could make the body dynamic again.
  if (_failed) {
    _rigidbody->SetKinematic(true);
    return;
  }
  if (broken_ || arivedToTow_) return;
  // Runs before the pull check, so the limit holds whether or not the truck is pulling.
  LimitSpeed();
  if (_pull) return;
  SlowDown(static_cast<float>(GetRuntime().FixedDeltaTime()));
}

void TargetCar::LimitSpeed() {
  const Vec3 velocity = _rigidbody->Velocity();
  if (Length(velocity) > _maxSpeed) _rigidbody->SetVelocity(SafeNormalize(velocity) * _maxSpeed);
}

void TargetCar::SlowDown(float step) {
  const Vec3 spin = _rigidbody->AngularVelocity();
  // A spin of 2 with a slow-down of 3 and a step of 0.02 becomes 1.94. The floor at 0 stops the
  // car instead of turning it the other way.
  _rigidbody->SetAngularVelocity(SafeNormalize(spin) * std::max(Length(spin) - _angularDeacceleration * step, 0.0f));
  const Vec3 velocity = _rigidbody->Velocity();
  _rigidbody->SetVelocity(SafeNormalize(velocity) * std::max(Length(velocity) - _deacceleration * step, 0.0f));
}

void TargetCar::AttachToAnchor(Anchor* targetAnchor) {
  if (!targetAnchor || isAttached_) return;
  // Set before onAttach is raised, so a listener that calls back into this method changes nothing.
  isAttached_ = true;
  IRope* rope = targetAnchor->Rope();
  // Without a rope or a tow the car still counts as attached, but no pull ever reaches it.
  if (Tow* tow = rope ? rope->Tow() : nullptr) {
    tow->OnPull.AddListener(this, &TargetCar::OnPull);
    tow->OnStop.AddListener(this, &TargetCar::OnStop);
  }
  onAttach.Raise();
  // Until this is set, CheckArrival ignores every tow, so an unattached car cannot arrive.
  _targetAnchor = targetAnchor;
  if (_anchorSprite) _anchorSprite->SetActive(false);
  if (_inputCollider) {
    _inputCollider->SetEnabled(false);
    _inputCollider->Object().SetActive(false);
  }
}

void TargetCar::OnPull() {
  _pull = true;
  // A car may wait kinematic until it is first pulled.
  if (_rigidbody) _rigidbody->SetKinematic(false);
}

void TargetCar::OnStop() { _pull = false; }

// Only notes the failure; the next FixedUpdate freezes the body.
void TargetCar::OnGameFailed() { _failed = true; }

void TargetCar::OnTriggerEnter(Collider& other) {
  CheckHoleAndWater(other);
  CheckArrival(other);
  if (other.Object().Layer() == _anchorLayer) AnimateAnchorSprite(true);
}

void TargetCar::OnTriggerExit(Collider& other) {
  if (other.Object().Layer() == _anchorLayer) AnimateAnchorSprite(false);
}

void TargetCar::CheckArrival(Collider& other) {
  Tow* tow = other.Object().GetComponent<Tow>();
  if (!tow || !_targetAnchor) return;
  IRope* rope = _targetAnchor->Rope();
  // Another car's truck does not count, nor does a solid collider of this car's own truck. The
  // last test keeps Animate to a single call if the zone is entered again.
  if (!rope || rope->Tow() != tow || !other.IsTrigger() || arivedToTow_) return;
  arivedToTow_ = true;
  tow->Animate();
}

void TargetCar::AnimateAnchorSprite(bool enlarge) {
  // Once the car is attached the sprite is inactive, so PulseMarker leaves it alone. Passing the
  // same tween each time lets a shrink replace a growth still running.
  PulseMarker(_anchorSprite.Get(), _anchorScale, enlarge, _anchorTween, *this);
}

}  // namespace tl::game
