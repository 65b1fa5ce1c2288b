#pragma once
// A car the player must tow. It waits on the road until a hook is dropped on it; from then on it belongs to
// that hook's tow truck and follows its pull events: pulled, its body is dynamic and held to a speed limit;
// not pulled, it also slows down by itself. It reports its arrival to its own truck, which loads it.
// A marker sprite pulses while the hook hovers over it and disappears once the car is attached.
//
// Every car is a direct child of the object that carries the level's TargetCarController. Its object carries
// its rigid body and a solid collider; its input trigger (layer "TargetCar") sits on it or below it.
#include <cstdint>
#include <memory>

#include "game/flow/game_events.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace tl {
class Collider;
class ParticleSystem;
class PhysicMaterial;
class Rigidbody;
}  // namespace tl

namespace tl::game {

class Anchor;
class TargetCarController;

class TargetCar final : public Component {
 public:
  // Designer fields: references.
  /// Where the hook snaps when it attaches.
  Ref<SceneObject> _anchorPoint;
  /// Parent of the visible mesh pieces, which can break off.
  Ref<SceneObject> _meshHolder;
  /// Material of broken-off pieces.
  std::shared_ptr<PhysicMaterial> _carPartMaterial;
  Ref<SceneObject> _anchorSprite;
  /// The trigger on the layer "TargetCar" that the hook detects; switched off at attach.
  Ref<Collider> _inputCollider;
  // Designer fields: settings.
  /// Speed limit, world units per second (not below 0).
  float _maxSpeed = 0.0f;
  /// Slow-down of the linear speed while not pulled, world units per second squared.
  float _deacceleration = 0.0f;
  /// Slow-down of the turning speed while not pulled, radians per second squared.
  float _angularDeacceleration = 0.0f;
  /// Radius around a crash point within which pieces break off, world units.
  float _hitRadius = 0.0f;
  /// Speed limit of broken-off pieces, world units per second.
  float _maxPartSpeed = 0.0f;
  /// Played when the car breaks.
  Ref<ParticleSystem> crashParticle;
  /// Copied where the car enters water.
  TemplateRef<ParticleSystem> splash;

  /// Raised once, when the car is attached. Made anew at creation: listeners come only from code.
  GameEvent onAttach;
  /// Raised once when the car breaks in a crash, falls into a hole or sinks in water.
  GameEvent onCrash;
  GameEvent onFall;
  GameEvent onSink;

  static void Describe(TypeBuilder<TargetCar>& type);

  /// What broke the car, for the player to be told.
  enum class Crash { None, Traffic, OtherCar, Hole, Water };

  SceneObject* AnchorPoint() const { return _anchorPoint.Get(); }
  bool Broken() const { return broken_; }
  /// The first thing that broke the car; None while it is whole.
  Crash CrashCause() const { return crash_; }
  /// Notes what is breaking the car, before it breaks: a car already broken keeps what broke it.
  void NoteCrash(Crash cause);
  bool IsAttached() const { return isAttached_; }
  bool ArivedToTow() const { return arivedToTow_; }

  /// Called by the hook released over this car. A null hook, and every call after the first, does nothing.
  void AttachToAnchor(Anchor* targetAnchor);
  /// Breaks the car (once): the pieces nearer than `hitRadius` to `collisionPoint` come loose, the crash
  /// effect plays, the camera shakes, `onCrash` is raised and the level fails one second later.
  void Break(Vec3 collisionPoint, float hitRadius);

  void OnCreate() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnContactBegin(const Contact& contact) override;

 private:
  void OnPull();
  void OnStop();
  void OnGameFailed();
  void AnimateAnchorSprite(bool enlarge);
  void LimitSpeed();
  void SlowDown(float step);
  /// Arrival at `other`'s tow, when it is this car's own tow and `other` is its arrival zone.
  void CheckArrival(Collider& other);
  /// A hole takes the car apart; water sinks it.
  void CheckHoleAndWater(Collider& other);
  /// Breaks off the pieces near the point, plays the crash effect and fails the level; false when the car
  /// was already broken.
  bool TakeApart(Vec3 collisionPoint, float hitRadius);
  void DropIntoWater();
  void Fail();

  Ref<Rigidbody> _rigidbody;
  bool _pull = false;
  Ref<TargetCarController> _carController;
  int _holeLayer = -1;
  int _waterLayer = -1;
  int _anchorLayer = -1;
  /// Where loose pieces go: a layer that does not collide with itself spares the physics the pieces of a
  /// crash grinding against each other in the air; -1 keeps them on their own layer.
  int _carPartLayer = -1;
  Ref<Anchor> _targetAnchor;
  bool _failed = false;
  Vec3 _anchorScale{1.0f};
  tween::Tween _anchorTween;
  bool broken_ = false;
  Crash crash_ = Crash::None;
  bool isAttached_ = false;
  bool arivedToTow_ = false;
};

}  // namespace tl::game
