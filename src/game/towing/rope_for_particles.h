#pragma once
// The rope contract over a particle rope (ParticleRope with its RopeCursor on the same object). The pivot the
// hook measures from is the particle touching an "Obstacle" object with the highest particle index in each
// contact report, and the world origin until the rope has touched one. Attaching to a car also pins the
// rope's far end (`_endAttachment`) to the car. The rope has no back piece.
// The contact report is its solver's: ropes sharing one solver would each hear every rope's contacts and
// pivot where any of them last touched. So each rope template brings a solver of its own.
#include <vector>

#include "game/towing/rope_adapter.h"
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

class RopeForParticles final : public RopeAdapter {
 public:
  // Designer fields.
  /// The attachment that pins the particles at the hook end (required).
  Ref<RopeAttachment> _endAttachment;

  static void Describe(TypeBuilder<RopeForParticles>& type);

  SceneObject* BackPiece() const override { return nullptr; }
  void Pull(float amount) override;
  void Release(float amount) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Handler of the solver's contact report.
  void OnCollision(RopeSolver& sender, const std::vector<RopeContact>& contacts);
  /// Pins the rope's far end to the car as well.
  void OnBound(TargetCar& car) override;
  void ChangeLengthBy(float change);
  /// At the attach: gives the rope the length it needs to settle without pulling the car, and stops its swing.
  void LetTheCarBe();

  Ref<ParticleRope> _particleRope;
  Ref<RopeCursor> _particleRopeCursor;
  int _obstacleLayer = -1;
};

}  // namespace tl::game
