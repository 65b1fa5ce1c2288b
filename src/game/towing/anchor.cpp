/*
 * Takes the hook from free to attached. A press starts the drag, fixed steps then move the hook
 * and adjust the rope to match, and trigger contacts note the car beneath it. Letting go attaches
 * the hook to that car if there is one; since `isAttached_` is never cleared, the pointer does not
 * move the hook again after that.
 */
#include "game/towing/anchor.h"

#include "game/towing/marker_pulse.h"
#include "game/towing/target_car.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tl::game {

namespace {
/// How far the pointer's ray looks for the drag surface, world units.
constexpr float kDragRayLength = 300.0f;
}  // namespace

void Anchor::Describe(TypeBuilder<Anchor>& type) {
  type.Field("_ropeObject", &Anchor::_ropeObject).Required()
      .Field("_hook", &Anchor::_hook)
      .Field("_anchorSprite", &Anchor::_anchorSprite)
      .Event("onPickUp", &Anchor::onPickUp)
      .Event("onDrop", &Anchor::onDrop);
}

void Anchor::Start() {
  if (_ropeObject) _rope = _ropeObject->GetComponent<IRope>();
  // A hook without a rope can still be dragged: the methods that use `_rope` test it first and
  // skip their rope work.
  if (!_rope) log::Error("The hook \"" + Object().Name() + "\" has no rope: its rope object carries no IRope");
  LayerTable& layers = GetRuntime().Layers();
  _rayLayerMask = layers.GetMask({"InputLayer"});
  _targetCarLayer = layers.NameToLayer("TargetCar");
  // The starting point for the first length change; without it the first drag step would measure
  // from the world origin.
  _lastPosition = GetTransform().Position();
  if (_anchorSprite) _anchorSpriteScale = _anchorSprite->GetTransform().LocalScale();
}

void Anchor::FixedUpdate() {
  UpdateHookRotation();
  // Once attached, the hook is moved by the joint and the rope, and placing it under the pointer
  // would fight them.
  if (_isDragging && !isAttached_) {
    UpdatePosition();
    UpdateHookRotation();
    SetRopeLength();
  }
}

void Anchor::UpdateHookRotation() {
  if (!_rope || !_hook) return;
  SceneObject* backPiece = _rope->BackPiece();
  if (!backPiece) return;
  // The turn is the right-hand factor, so it is made about the rope piece's own up axis, not the
  // world's.
  _hook->GetTransform().SetRotation(backPiece->GetTransform().Rotation() * AngleAxis(90.0f, axis::kUp));
}

bool Anchor::GetTargetPosition(Vec3& out) const {
  Input& input = Input::Of(GetRuntime());
  if (input.IsPointerOverInterface()) return false;
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(input.PointerPosition());
  RaycastHit hit;
  if (!PhysicsWorld::Of(GetRuntime()).Raycast(ray.origin, ray.direction, kDragRayLength, _rayLayerMask, true, hit))
    return false;
  out = hit.point;
  return true;
}

void Anchor::UpdatePosition() {
  Vec3 target;
  // With no target the hook stays where it is, and SetRopeLength then finds a change of zero.
  if (!GetTargetPosition(target)) return;
  Transform& transform = GetTransform();
  transform.SetPosition(Vec3(target.x, transform.Position().y, target.z));
}

void Anchor::SetRopeLength() {
  if (!_rope) return;
  const Vec3 current = GetTransform().Position();
  const Vec3 pivot = _rope->LastCollisionPosition();
  // Both distances are measured to the present bend point, so a bend that forms or vanishes is not
  // itself counted as movement. Going from 4 to 5.5 units away gives 1.5 and releases that much;
  // coming back to 5 gives -0.5 and pulls in 0.5.
  const float change = Distance(current, pivot) - Distance(_lastPosition, pivot);
  _lastPosition = current;
  if (change > 0.0f)
    _rope->Release(change);
  else if (change < 0.0f)
    _rope->Pull(-change);
}

void Anchor::OnPointerPressed() {
  _isDragging = true;
  AnimateAnchorSprite(true);
  if (!isAttached_) onPickUp.Raise();
}

void Anchor::OnPointerReleased() {
  // Read before the next two lines, which can change both flags; onDrop needs a hook that was held
  // free and is still free afterwards.
  const bool wasHeld = _isDragging && !isAttached_;
  // Lowered before attaching, so a trigger exit that follows the snap is ignored and
  // `attachedCar_` keeps the car.
  _isDragging = false;
  AttachToCar();
  AnimateAnchorSprite(false);
  if (wasHeld && !isAttached_) onDrop.Raise();
}

bool Anchor::IsCarTriggerWhileDragging(const Collider& other) const {
  return other.IsTrigger() && _isDragging && other.Object().Layer() == _targetCarLayer;
}

void Anchor::OnTriggerEnter(Collider& other) {
  // The trigger may sit on a child object of the car, so the search goes up through the parents.
  if (IsCarTriggerWhileDragging(other)) attachedCar_ = other.Object().GetComponentInParent<TargetCar>();
}

void Anchor::OnTriggerExit(Collider& other) {
  if (IsCarTriggerWhileDragging(other)) attachedCar_ = nullptr;
}

void Anchor::AttachToCar() {
  TargetCar* car = attachedCar_.Get();
  if (!car) return;
  // The hook snaps into place before rope and joint are bound, so both are bound with it already
  // at the car's anchor point.
  if (SceneObject* anchorPoint = car->AnchorPoint())
    GetTransform().SetPosition(anchorPoint->GetTransform().Position());
  if (_rope) _rope->AttachToCar(car);
  car->AttachToAnchor(this);
  isAttached_ = true;
  if (Joint* joint = Object().GetComponent<Joint>()) joint->SetConnectedBody(car->Object().GetComponent<Rigidbody>());
  // A kinematic body does not yield to forces or joints, so the rope could not pull the hook until
  // this is switched off.
  if (Rigidbody* body = Object().GetComponent<Rigidbody>()) body->SetKinematic(false);
  if (_anchorSprite) _anchorSprite->SetActive(false);
}

void Anchor::AnimateAnchorSprite(bool enlarge) {
  PulseMarker(_anchorSprite.Get(), _anchorSpriteScale, enlarge, _anchorSpriteTween, *this);
}

}  // namespace tl::game
