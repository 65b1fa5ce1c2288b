#pragma once
// Joints hold a rigid body (the one on the joint's object) to a connected body, or to the world when
// there is none. A joint binds at the placement its bodies have when it is made or reconnected: changing
// the connected body at run time binds at the current offset. The joined bodies do not collide with each
// other unless enableCollision is set.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody.h"

namespace tl {

namespace physics_detail {
struct JointState;
class WorldImpl;
}  // namespace physics_detail

class Joint : public Component {
 public:
  ~Joint() override;

  /// nullptr: the joint holds its body to the world.
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  /// The joint's point in the object's local space.
  const Vec3& Anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 protected:
  /// Subclasses call this when a setting changes; the world rebuilds the joint before its next step.
  void JointChanged();
  template <class T>
  static void DescribeJoint(TypeBuilder<T>& type) {
    type.template Field<Ref<Rigidbody>>("connectedBody", &T::connectedBody_)
        .template Field<Vec3>("anchor", &T::anchor_)
        .template Field<bool>("enableCollision", &T::enableCollision_);
  }

 private:
  friend class physics_detail::WorldImpl;

  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{0.0f};
  bool enableCollision_ = false;
  physics_detail::JointState* state_ = nullptr;
};

/// Holds the two bodies at a fixed relative placement.
class FixedJoint final : public Joint {
 public:
  static void Describe(TypeBuilder<FixedJoint>& type);
};

/// Lets the bodies turn about one axis through the anchor, optionally within angle limits.
class HingeJoint final : public Joint {
 public:
  /// The hinge axis in the object's local space.
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  bool UseLimits() const { return useLimits_; }
  /// Limits in degrees, relative to the angle at binding time.
  float MinAngle() const { return minAngle_; }
  float MaxAngle() const { return maxAngle_; }
  void SetLimits(bool useLimits, float minAngle, float maxAngle);

  static void Describe(TypeBuilder<HingeJoint>& type);

 private:
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  float minAngle_ = 0.0f;
  float maxAngle_ = 0.0f;
};

}  // namespace tl
