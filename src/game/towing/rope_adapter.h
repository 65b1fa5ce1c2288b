#pragma once
// What the two rope adapters keep alike: the tow the rope belongs to, the pivot the hook measures from and
// the bound car. Each adapter moves the pivot from its own simulation's events and does in OnBound what
// binding a car asks of that simulation.
#include "game/towing/i_rope.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class RopeAdapter : public Component, public IRope {
 public:
  /// The tow this rope belongs to (required).
  Ref<tl::game::Tow> _tow;

  Vec3 LastCollisionPosition() const final { return lastCollisionPosition_; }
  bool IsAttachedToCar() const final { return isAttachedToCar_; }
  TargetCar* AttachedCar() const final { return attachedCar_.Get(); }
  tl::game::Tow* Tow() const final { return _tow.Get(); }
  void AttachToCar(TargetCar* car) final;

 protected:
  /// Registers `_tow` as a required field of the adapter type T.
  template <class T>
  static void DescribeTow(TypeBuilder<T>& type) {
    type.Field("_tow", static_cast<Ref<tl::game::Tow> T::*>(&RopeAdapter::_tow)).Required();
  }
  /// After `car` is bound (once).
  virtual void OnBound(TargetCar& /*car*/) {}

  Vec3 lastCollisionPosition_{0.0f};

 private:
  bool isAttachedToCar_ = false;
  Ref<TargetCar> attachedCar_;
};

}  // namespace tl::game
