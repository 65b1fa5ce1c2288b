/*
 * Stores placement relative to the parent and derives the world matrices on demand. Setters write
 * local values and call Invalidate, which marks this transform and its descendants dirty;
 * LocalToWorld later rebuilds through the parent chain and caches the result, and WorldToLocal
 * inverts it. World-space setters first convert into the parent's space, then take the same path.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace tl {

void Transform::Invalidate() {
  // Rebuilding a matrix clears its dirty flag but leaves changed_ set; the listener is told on
  // every call, even when the matrix is already dirty.
  changed_ = true;
  inverseDirty_ = true;
  if (listener_) listener_->PlacementChanged();
  if (worldDirty_) {
    // Already dirty: descendants were marked when this one was; only the changed flags need setting.
    for (SceneObject* child : owner_.Children()) child->GetTransform().Invalidate();
    return;
  }
  worldDirty_ = true;
  for (SceneObject* child : owner_.Children()) child->GetTransform().Invalidate();
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  Invalidate();
}
void Transform::SetLocalRotation(const Quat& rotation) {
  // Unit length matters because rotations are multiplied along the chain, where an error in length
  // would grow and distort the matrices.
  localRotation_ = glm::normalize(rotation);
  Invalidate();
}
void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  Invalidate();
}
// Sets all three with a single Invalidate, so the listener hears of one change instead of three.
void Transform::SetLocal(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  localScale_ = scale;
  Invalidate();
}

const Mat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    // The parent's matrix stands on the left, so a point gets the local placement first; asking
    // for it also rebuilds any dirty ancestors.
    localToWorld_ = ParentToWorld() * ComposeTRS(localPosition_, localRotation_, localScale_);
    worldDirty_ = false;
  }
  return localToWorld_;
}

Mat4 Transform::ParentToWorld() const {
  const SceneObject* parent = owner_.Parent();
  return parent ? parent->GetTransform().LocalToWorld() : Mat4(1.0f);
}

const Mat4& Transform::WorldToLocal() const {
  // Must come first, as the inverse is taken from an up-to-date world matrix. The inverse has its
  // own flag, so readers of the forward matrix alone do not pay for it.
  const Mat4& world = LocalToWorld();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(world);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
  Quat rotation = localRotation_;
  // Going up, each parent multiplies from the left: grandparent G, parent P and local L give G * P
  // * L. Working from the quaternions keeps scale out of the result.
  for (const SceneObject* p = owner_.Parent(); p; p = p->Parent()) rotation = p->GetTransform().localRotation_ * rotation;
  return rotation;
}

Vec3 Transform::LossyScale() const {
  const Mat4& m = LocalToWorld();
  // Column lengths carry no sign, so an axis scaled by -2 reads as 2.
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetPosition(const Vec3& position) {
  const SceneObject* parent = owner_.Parent();
  SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
  const SceneObject* parent = owner_.Parent();
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  const SceneObject* parent = owner_.Parent();
  if (!parent) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    Invalidate();
    return;
  }
  // Both conversions read only the parent, so writing the position first does not affect the
  // rotation.
  localPosition_ = parent->GetTransform().InverseTransformPoint(position);
  localRotation_ = glm::normalize(glm::inverse(parent->GetTransform().Rotation()) * rotation);
  Invalidate();
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 direction = target - Position();
  // A target closer than 1e-6 gives no usable direction, and the rotation stays as it is.
  if (Length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return tl::TransformPoint(LocalToWorld(), local); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return tl::TransformPoint(WorldToLocal(), world); }
// Directions are only rotated, so they keep their length and ignore position and scale, unlike
// points.
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

}  // namespace tl
