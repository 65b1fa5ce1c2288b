#include "platform/rope/wrapping_rope.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/body_response.h"
#include "platform/rope/rope_events.h"

namespace tl {

namespace {

// Ray casts continue past colliders the rope ignores at most this many times per piece.
constexpr int kMaxSkips = 6;

bool SameThing(const Collider& collider, const SceneObject& object) {
  const SceneObject& owner = collider.Object();
  if (&owner == &object || owner.IsDescendantOf(object) || object.IsDescendantOf(owner)) return true;
  const Rigidbody* body = collider.AttachedRigidbody();
  return body && body == object.GetComponentInParent<Rigidbody>();
}

bool IsDynamic(const Rigidbody* body) { return body && body->IsActiveAndEnabled() && !body->IsKinematic(); }

/// The physics world's ray casts, skipping what the rope ignores.
class WorldRays final : public rope::WrapRaycaster {
 public:
  WorldRays(PhysicsWorld& world, uint32_t mask, const WrappingRope& rope, bool (WrappingRope::*ignores)(const Collider&) const)
      : world_(world), mask_(mask), rope_(rope), ignores_(ignores) {}

  bool Cast(const Vec3& from, const Vec3& to, rope::WrapHit& out) const override {
    const float length = Distance(from, to);
    if (length <= 0.0f) return false;
    const Vec3 direction = (to - from) / length;
    float travelled = 0.0f;
    for (int i = 0; i <= kMaxSkips; ++i) {
      RaycastHit hit;
      if (!world_.Raycast(from + direction * travelled, direction, length - travelled, mask_, false, hit)) return false;
      if (hit.collider && !(rope_.*ignores_)(*hit.collider)) {
        out = {hit.point, hit.normal, travelled + hit.distance, hit.collider};
        return true;
      }
      // Start again just inside the ignored collider: a ray that starts inside a collider passes it.
      travelled += hit.distance + 1e-3f;
      if (travelled >= length) return false;
    }
    return false;
  }

  Vec3 NearestSurface(const rope::WrapHit& hit, const Vec3& point) const override {
    return hit.collider ? hit.collider->ClosestPoint(point) : hit.point;
  }

 private:
  PhysicsWorld& world_;
  uint32_t mask_;
  const WrappingRope& rope_;
  bool (WrappingRope::*ignores_)(const Collider&) const;
};

}  // namespace

void WrappingRope::Cut(float amount, CutDirection) { length = std::max(length - amount, 0.0f); }

void WrappingRope::OnCreate() {
  if (!backPiece) {
    SceneObject& piece = GetRuntime().CreateObject("Back Piece", &Object());
    backPiece = &piece;
  }
  if (frontEnd && backEnd) {
    path_.Reset(frontEnd->GetTransform().Position(), backEnd->GetTransform().Position());
    if (length <= 0.0f) length = path_.PathLength();
    placed_ = true;
  }
  lengthAtLastStep_ = length;
  path_.clearance = radius + 0.03f;
  path_.CollectPoints(points_);
  PlaceBackPiece();
}

void WrappingRope::OnEnable() {
  stepHook_.On(GetRuntime(), [this](float dt) { Step(dt); });
}

void WrappingRope::OnDisable() { stepHook_.Off(GetRuntime()); }

bool WrappingRope::Ignores(const Collider& collider) const {
  if (frontEnd && SameThing(collider, *frontEnd)) return true;
  if (backEnd && SameThing(collider, *backEnd)) return true;
  const Rigidbody* pulled = PulledBody();
  return pulled && collider.AttachedRigidbody() == pulled;
}

Rigidbody* WrappingRope::PulledBody() const {
  if (!backEnd) return nullptr;
  Rigidbody* body = backEnd->GetComponentInParent<Rigidbody>();
  if (!IsDynamic(body)) return nullptr;
  // A back end held to a heavier body by a joint (the hook on its car) pulls that body: the joint makes
  // them one, and the heavy one decides how hard the rope must pull.
  for (Joint* joint : body->Object().GetComponents<Joint>()) {
    Rigidbody* connected = joint->ConnectedBody();
    if (joint->IsActiveAndEnabled() && IsDynamic(connected) && connected->Mass() > body->Mass()) return connected;
  }
  return body;
}

void WrappingRope::Step(float dt) {
  if (!frontEnd || !backEnd || dt <= 0.0f) return;
  const Vec3 front = frontEnd->GetTransform().Position();
  const Vec3 back = backEnd->GetTransform().Position();
  if (!placed_) {
    path_.Reset(front, back);
    if (length <= 0.0f) length = path_.PathLength();
    lengthAtLastStep_ = length;
    placed_ = true;
  }
  path_.clearance = radius + 0.03f;
  PhysicsWorld& world = PhysicsWorld::Of(GetRuntime());
  const WorldRays rays(world, GetRuntime().Layers().CollisionMask(Object().Layer()), *this, &WrappingRope::Ignores);
  if (path_.Update(front, back, rays)) {
    bends_.assign(1, front);
    for (const rope::WrapPoint& w : path_.Wraps()) bends_.push_back(w.position);
    RopeEvents::Of(GetRuntime()).Post(*this, [this, bends = bends_] { OnWrap.Raise(*this, bends); });
  }
  path_.CollectPoints(points_);
  Pull(dt);
  PlaceBackPiece();
}

void WrappingRope::Pull(float dt) {
  const float lengthBefore = lengthAtLastStep_;
  lengthAtLastStep_ = length;
  Rigidbody* body = PulledBody();
  if (!body) return;
  const Vec3 back = path_.Back();
  const Vec3 towards = SafeNormalize(path_.LastPivot() - back);
  if (towards == Vec3(0.0f)) return;
  // The rope is a one-sided distance limit along its path: the back end may move away only as fast as the
  // slack allows, and an overstretched rope closes the gap within this step, though no faster than it is
  // being reeled plus the catch-up speed (a body that was held up is not yanked once it comes free).
  const float excess = path_.PathLength() - length;
  const float reeling = std::max(lengthBefore - length, 0.0f) / dt;
  const float allowed = std::min(excess / dt, reeling + catchUpSpeed);
  const float along = Dot(body->VelocityAtPoint(back), towards);
  if (along >= allowed) return;
  const rope::RigidProxy response = rope::MeasureBody(*body);
  const float inverseMass = response.InverseMassAt(back, towards);
  if (inverseMass <= 0.0f) return;
  const float speedChange = std::min(allowed - along, maxPullAcceleration * dt);
  body->AddImpulseAtPosition(towards * (speedChange / inverseMass), back);
}

void WrappingRope::PlaceBackPiece() {
  SceneObject* piece = backPiece.Get();
  if (!piece) return;
  const Vec3 back = path_.Back();
  const Vec3 along = back - path_.LastPivot();
  Transform& t = piece->GetTransform();
  if (tl::Length(along) > 1e-5f)
    t.SetPositionAndRotation(back, LookRotation(along));
  else
    t.SetPosition(back);
}

void WrappingRope::Describe(TypeBuilder<WrappingRope>& type) {
  type.Field("frontEnd", &WrappingRope::frontEnd)
      .Field("backEnd", &WrappingRope::backEnd)
      .Field("backPiece", &WrappingRope::backPiece)
      .Field("length", &WrappingRope::length)
      .Field("radius", &WrappingRope::radius)
      .Field("maxPullAcceleration", &WrappingRope::maxPullAcceleration)
      .Field("catchUpSpeed", &WrappingRope::catchUpSpeed);
}

}  // namespace tl
