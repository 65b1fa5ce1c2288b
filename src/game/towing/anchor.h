#pragma once
// The hook at the free end of a tow truck's rope, the one object of a level the player drags. While held it
// follows the finger over the drag surface at its own height, pays out or takes in as much rope as its
// distance from the rope's last bend point grows or shrinks, and turns with the rope's last piece. Let go over
// a car it attaches: it snaps to the car's anchor point, binds rope and car, and joins the car to itself with
// the joint on its object, so from then on the rope pulls the hook and the hook pulls the car.
//
// Its object also carries the collider the player presses (on the layer "Anchor"), a rigid body (kinematic
// until attached) and a joint.
#include <cstdint>

#include "game/flow/game_events.h"
#include "game/towing/i_rope.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace tl::game {

class TargetCar;

class Anchor final : public Component {
 public:
  // Designer fields.
  /// The object that holds this hook's rope and its IRope adapter (required).
  Ref<SceneObject> _ropeObject;
  /// The visible hook model; its rotation follows the rope's back piece.
  Ref<SceneObject> _hook;
  /// The marker sprite that grows while the hook is held and hides once it is attached.
  Ref<SceneObject> _anchorSprite;

  /// Raised when the player takes hold of the hook, and when it is let go without landing on a car.
  GameEvent onPickUp;
  GameEvent onDrop;

  static void Describe(TypeBuilder<Anchor>& type);

  /// Never goes back to false.
  bool IsAttached() const { return isAttached_; }
  /// Whether a pointer holds the hook now.
  bool IsDragging() const { return _isDragging; }
  /// The car under the hook while it is dragged, then the attached car.
  TargetCar* AttachedCar() const { return attachedCar_.Get(); }
  IRope* Rope() const { return _rope.Get(); }

  void Start() override;
  void FixedUpdate() override;
  void OnPointerPressed() override;
  void OnPointerReleased() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void UpdatePosition();
  void UpdateHookRotation();
  void SetRopeLength();
  /// The point of the drag surface under the pointer; false over the interface or when the ray meets nothing.
  bool GetTargetPosition(Vec3& out) const;
  void AttachToCar();
  void AnimateAnchorSprite(bool enlarge);
  /// Whether `other` is a car's input trigger met while dragging.
  bool IsCarTriggerWhileDragging(const Collider& other) const;

  Vec3 _lastPosition{0.0f};
  uint32_t _rayLayerMask = 0;
  int _targetCarLayer = -1;
  bool _isDragging = false;
  Ref<IRope> _rope;
  Vec3 _anchorSpriteScale{1.0f};
  tween::Tween _anchorSpriteTween;
  bool isAttached_ = false;
  Ref<TargetCar> attachedCar_;
};

}  // namespace tl::game
