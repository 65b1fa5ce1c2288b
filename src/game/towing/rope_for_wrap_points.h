#pragma once
// The rope contract over a wrapping rope (WrappingRope on the same object). The pivot the hook measures from
// is the rope's front end at first, then the last point of each wrap event. Length changes cut the rope
// front to back. Attaching records the car only: the hook at the rope's back end carries the car with its
// joint.
#include <vector>

#include "game/towing/i_rope.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl {
class WrappingRope;
}  // namespace tl

namespace tl::game {

class RopeForWrapPoints final : public Component, public IRope {
 public:
  /// The tow this rope belongs to (required).
  Ref<tl::game::Tow> _tow;

  static void Describe(TypeBuilder<RopeForWrapPoints>& type);

  Vec3 LastCollisionPosition() const override { return lastCollisionPosition_; }
  bool IsAttachedToCar() const override { return isAttachedToCar_; }
  TargetCar* AttachedCar() const override { return attachedCar_.Get(); }
  tl::game::Tow* Tow() const override { return _tow.Get(); }
  SceneObject* BackPiece() const override;
  void Pull(float amount) override;
  void Release(float amount) override;
  void AttachToCar(TargetCar* car) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Handler of the rope's wrap event.
  void OnObjectWrap(WrappingRope& sender, const std::vector<Vec3>& wrapPoints);

  Ref<WrappingRope> _rope;
  Vec3 lastCollisionPosition_{0.0f};
  bool isAttachedToCar_ = false;
  Ref<TargetCar> attachedCar_;
};

}  // namespace tl::game
