#include "game/towing/rope_for_particles.h"

#include <algorithm>

#include "game/towing/rope_look.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_solver.h"

namespace tl::game {

namespace {
/// Contacts at or beyond this separation (world units) are near misses, not touches.
constexpr float kTouchSeparation = 0.1f;

/// How far below the lowest particle the rope looks for the ground it will settle on, world units.
constexpr float kGroundSearch = 10.0f;

/// Length along the particles, start to end, and the lowest of them.
float PathLength(std::span<const Vec3> points, size_t& outLowest) {
  float length = 0.0f;
  outLowest = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    length += Distance(points[i - 1], points[i]);
    if (points[i].y < points[outLowest].y) outLowest = i;
  }
  return length;
}
}  // namespace

void RopeForParticles::Describe(TypeBuilder<RopeForParticles>& type) {
  DescribeTow(type);
  type.Field("_endAttachment", &RopeForParticles::_endAttachment).Required();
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
    // The rope's own obstacle at its hitch stands for the hitch itself: the pivot stays exactly there, not
    // wherever the particle next to the hitch happens to lie.
    const bool hitch = owner->Object().IsDescendantOf(Object());
    lastCollisionPosition_ = hitch ? owner->GetTransform().Position() : Vec3(position.x, position.y, position.z);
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

void RopeForParticles::OnBound(TargetCar& car) {
  if (_endAttachment) _endAttachment->SetTarget(&car.Object());
  if (_particleRope && _particleRopeCursor) LetTheCarBe();
}

void RopeForParticles::LetTheCarBe() {
  // After the drag the rope lies longer than its rest length (stretched by the last move, bent round
  // obstacles), held up off the ground, and still swinging: the solver would pay the length back, the rope
  // would take in what it needs to drop onto the ground, and its swing would tug. Each of those reels the car
  // in before anyone holds. So it is given that much rope and comes to rest.
  const std::span<const Vec3> points = _particleRope->Points();
  if (points.size() < 2) return;
  size_t lowest = 0;
  float length = PathLength(points, lowest);
  RaycastHit ground;
  const uint32_t solid = ~(1u << static_cast<unsigned>(Object().Layer()));
  if (PhysicsWorld::Of(GetRuntime()).Raycast(points[lowest], -axis::kUp, kGroundSearch, solid, false, ground)) {
    const float floor = ground.point.y + _particleRope->radius;
    length += std::max(points.front().y - floor, 0.0f) + std::max(points.back().y - floor, 0.0f);
  }
  if (length > _particleRope->RestLength()) _particleRopeCursor->ChangeLength(length);
  _particleRope->StopParticles();
}

}  // namespace tl::game
