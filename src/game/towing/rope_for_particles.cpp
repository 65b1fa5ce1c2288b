#include "game/towing/rope_for_particles.h"

#include "game/towing/rope_look.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_solver.h"

namespace tl::game {

namespace {
/// Contacts at or beyond this separation (world units) are near misses, not touches.
constexpr float kTouchSeparation = 0.1f;
}  // namespace

void RopeForParticles::Describe(TypeBuilder<RopeForParticles>& type) {
  type.Field("_tow", &RopeForParticles::_tow).Required().Field("_endAttachment", &RopeForParticles::_endAttachment)
      .Required();
}

void RopeForParticles::OnEnable() {
  ShowRope(*this, Tow(), [rope = Ref<ParticleRope>(Object().GetComponent<ParticleRope>())] { return ShapeOf(rope.Get()); });
}

void RopeForParticles::OnDisable() { HideRope(*this); }

void RopeForParticles::Start() {
  _obstacleLayer = GetRuntime().Layers().NameToLayer("Obstacle");
  _particleRope = Object().GetComponent<ParticleRope>();
  _particleRopeCursor = Object().GetComponent<RopeCursor>();
  RopeSolver* solver = _particleRope ? _particleRope->Solver() : nullptr;
  if (!solver || !_particleRopeCursor) {
    log::Error("The rope \"" + Object().Name() + "\" needs a ParticleRope under a RopeSolver and a RopeCursor");
    return;
  }
  solver->OnCollision.AddListener(this, &RopeForParticles::OnCollision);
}

void RopeForParticles::OnCollision(RopeSolver& sender, const std::vector<RopeContact>& contacts) {
  const std::span<const int> simplices = sender.Simplices();
  const std::span<const Vec4> positions = sender.Positions();
  int best = -1;
  for (const RopeContact& contact : contacts) {
    if (!(contact.distance < kTouchSeparation)) continue;
    const Collider* owner = sender.ColliderOf(contact.collider);
    if (!owner || owner->Object().Layer() != _obstacleLayer) continue;
    if (contact.simplex < 0 || static_cast<size_t>(contact.simplex) >= simplices.size()) continue;
    const int particle = simplices[static_cast<size_t>(contact.simplex)];
    if (particle < best || particle < 0 || static_cast<size_t>(particle) >= positions.size()) continue;
    const Vec4& position = positions[static_cast<size_t>(particle)];
    lastCollisionPosition_ = Vec3(position.x, position.y, position.z);
    best = particle;
  }
}

void RopeForParticles::ChangeLengthBy(float change) {
  if (_particleRope && _particleRopeCursor) _particleRopeCursor->ChangeLength(_particleRope->RestLength() + change);
}

void RopeForParticles::Pull(float amount) {
  if (amount > 0.0f) ChangeLengthBy(-amount);
}

void RopeForParticles::Release(float amount) {
  if (amount > 0.0f) ChangeLengthBy(amount);
}

void RopeForParticles::AttachToCar(TargetCar* car) {
  if (!car || isAttachedToCar_) return;
  attachedCar_ = car;
  isAttachedToCar_ = true;
  if (_endAttachment) _endAttachment->SetTarget(&car->Object());
}

}  // namespace tl::game
