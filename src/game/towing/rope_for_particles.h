#pragma once
// The rope contract over a particle rope (ParticleRope with its RopeCursor on the same object). The pivot the
// hook measures from is the particle touching an "Obstacle" object with the highest particle index in each
// contact report, and the world origin until the rope has touched one. Attaching to a car also pins the
// rope's far end (`_endAttachment`) to the car. The rope has no back piece.
#include <vector>

#include "game/towing/i_rope.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl {
class ParticleRope;
class RopeAttachment;
class RopeCursor;
class RopeSolver;
struct RopeContact;
}  // namespace tl

namespace tl::game {

class RopeForParticles final : public Component, public IRope {
 public:
  // Designer fields.
  /// The tow this rope belongs to (required).
  Ref<tl::game::Tow> _tow;
  /// The attachment that pins the particles at the hook end (required).
  Ref<RopeAttachment> _endAttachment;

  static void Describe(TypeBuilder<RopeForParticles>& type);

  Vec3 LastCollisionPosition() const override { return lastCollisionPosition_; }
  bool IsAttachedToCar() const override { return isAttachedToCar_; }
  TargetCar* AttachedCar() const override { return attachedCar_.Get(); }
  tl::game::Tow* Tow() const override { return _tow.Get(); }
  SceneObject* BackPiece() const override { return nullptr; }
  void Pull(float amount) override;
  void Release(float amount) override;
  void AttachToCar(TargetCar* car) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Handler of the solver's contact report.
  void OnCollision(RopeSolver& sender, const std::vector<RopeContact>& contacts);
  void ChangeLengthBy(float change);
  /// At the attach: gives the rope the length it needs to settle without pulling the car, and stops its swing.
  void LetTheCarBe();

  Ref<ParticleRope> _particleRope;
  Ref<RopeCursor> _particleRopeCursor;
  int _obstacleLayer = -1;
  Vec3 lastCollisionPosition_{0.0f};
  bool isAttachedToCar_ = false;
  Ref<TargetCar> attachedCar_;
};

}  // namespace tl::game
