#pragma once
// A tow truck. It owns a rope whose hook the player attaches to a car. Once every hook of the level is
// attached, holding a finger reels the rope in at a speed that ramps up to `_maxPullSpeed`; lifting it lets the
// speed run down to zero (the rope keeps being pulled meanwhile). When its car reaches the truck the loading
// animation runs: the handle turns to the car, the car is lifted onto the handle's tip, the handle turns back,
// and the truck counts as completed 2.5 s after the arrival.
//
// Every tow is a direct child of the object that carries the level's TowController; its arrival zone is a
// trigger collider on its own object.
#include "game/flow/game_events.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class Anchor;
class InputController;
class TowController;

class Tow final : public Component {
 public:
  /// Raised when reeling starts and stops; the attached car listens.
  GameEvent OnPull;
  GameEvent OnStop;
  /// Raised when the loading animation has set the car down on the truck.
  GameEvent onCarLanded;

  // Designer fields: references.
  /// The hook of this tow's rope (required).
  Ref<tl::game::Anchor> _anchor;
  /// The arm that turns towards the car, and its tip, where the car is placed.
  Ref<SceneObject> _handle;
  Ref<SceneObject> _handleTip;
  // Designer fields: settings.
  /// Top reeling speed, world units per second (not below 0).
  float _maxPullSpeed = 0.0f;
  /// How fast the reeling speed rises while held / falls after release, world units per second squared.
  float _acceleration = 0.0f;
  float _deacceleration = 0.0f;

  static void Describe(TypeBuilder<Tow>& type);

  tl::game::Anchor* Anchor() const { return _anchor.Get(); }
  bool Completed() const { return completed_; }
  /// The current reeling speed, world units per second.
  float PullSpeed() const { return _pullSpeed; }
  /// Whether the reel turns now: a speed above 0 while the car is still on its way and the level not lost.
  bool Reeling() const;

  /// The loading animation; the car calls it when it enters this tow's arrival zone.
  void Animate();

  void OnCreate() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroyed() override;

 private:
  /// Reels the rope in by one step at the current speed.
  void Pull();
  /// An attached car that has neither broken nor arrived, in a level not lost.
  bool CarOnItsWay() const;
  void OnTouchStarted(Vec3 position);
  void OnMouseEnded(Vec3 position);
  /// Whether a touch may start or stop the reeling: a live car on the hook and every hook attached.
  bool AcceptsTouch() const;
  void TakeCar();
  /// The car, just landed under the tip, dips once and springs back.
  void BounceCar();
  void Complete();
  void OnGameFailed();

  bool _pull = false;
  float _pullSpeed = 0.0f;
  Ref<TowController> _towController;
  Ref<InputController> _inputController;
  bool _failed = false;
  bool completed_ = false;
};

}  // namespace tl::game
