#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the world
// placement derived from them. See math.h for the axis and Euler conventions.
#include "platform/core/math.h"

namespace tl {

class SceneObject;

/// Told of every placement change of one transform (also through a parent), as it happens. Engine systems
/// that mirror placements (physics) keep one per mirrored object, so they refresh only what moved.
class PlacementListener {
 public:
  virtual void PlacementChanged() = 0;

 protected:
  ~PlacementListener() = default;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  Vec3 LocalEuler() const { return ToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
  /// Sets all three local values at once (one change, one invalidation).
  void SetLocal(const Vec3& position, const Quat& rotation, const Vec3& scale);

  /// World position, rotation and Euler angles (each angle in [0, 360)).
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Euler() const { return ToEuler(Rotation()); }
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  void SetEuler(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  /// The world scale as far as a scale can be read off a possibly skewed matrix.
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * axis::kForward; }
  Vec3 Up() const { return Rotation() * axis::kUp; }
  Vec3 Right() const { return Rotation() * axis::kRight; }

  /// Turns +z onto `target` (a world point) with +y as close to `up` as it can be.
  void LookAt(const Vec3& target, const Vec3& up = axis::kUp);

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  const Mat4& LocalToWorld() const;
  /// The inverse of LocalToWorld, kept until the placement changes (bodies written back under one parent
  /// each step all turn world points into its space).
  const Mat4& WorldToLocal() const;

  /// Set by every change of position, rotation or scale (also through a parent). The engine never clears it.
  bool HasChanged() const { return changed_; }
  void SetHasChanged(bool changed) { changed_ = changed; }
  /// The one listener of this transform's changes (null: none). It must outlive its registration.
  void SetListener(PlacementListener* listener) { listener_ = listener; }
  PlacementListener* Listener() const { return listener_; }

 private:
  friend class SceneObject;
  void Invalidate();
  Mat4 ParentToWorld() const;

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
  mutable Mat4 worldToLocal_{1.0f};
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;  // set whenever worldDirty_ is
  bool changed_ = false;
  PlacementListener* listener_ = nullptr;
};

}  // namespace tl
