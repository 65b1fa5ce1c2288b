#pragma once
// The rope contract: what the hook, the tow and the car need of a rope, whichever simulation is behind it.
// An adapter component on the rope's own object implements it beside Component, so the hook finds it with
// GetComponent<IRope>() and keeps it as Ref<IRope>.
#include "platform/core/math.h"

namespace tl {
class SceneObject;
}  // namespace tl

namespace tl::game {

class TargetCar;
class Tow;

class IRope {
 public:
  virtual ~IRope() = default;

  /// World point where the rope last touched or wrapped around something: the hook measures its drag
  /// distance from here to decide how much rope to pay out or take in.
  virtual Vec3 LastCollisionPosition() const = 0;
  /// True once AttachToCar has bound a car; never goes back.
  virtual bool IsAttachedToCar() const = 0;
  /// The bound car, or nullptr.
  virtual TargetCar* AttachedCar() const = 0;
  /// The tow truck this rope belongs to.
  virtual class Tow* Tow() const = 0;
  /// The rope piece at the hook end, whose orientation the hook copies; nullptr when the simulation has none.
  virtual SceneObject* BackPiece() const = 0;
  /// Makes the rope shorter by exactly `amount` world units; 0 or less does nothing.
  virtual void Pull(float amount) = 0;
  /// Makes the rope longer by exactly `amount` world units; 0 or less does nothing.
  virtual void Release(float amount) = 0;
  /// Binds the rope to `car`. A null car, and every call after the first binding, does nothing.
  virtual void AttachToCar(TargetCar* car) = 0;
};

}  // namespace tl::game
