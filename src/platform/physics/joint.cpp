/*
 * Ties joint components to the physics world: enabling adds a joint, while disabling or destroying
 * it takes it out. state_ is the link to the world; while it is null, the setters just store their
 * value and removal does nothing.
 */
#include "platform/physics/joint.h"

#include "platform/physics/bullet/world_impl.h"

namespace tl {

Joint::~Joint() {
  if (state_) state_->world->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(GetRuntime()).Impl().AddJoint(*this); }

void Joint::OnDisable() {
  if (state_) state_->world->RemoveJoint(*this);
}

void Joint::OnDestroyed() { OnDisable(); }

void Joint::JointChanged() {
  if (state_) state_->world->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  JointChanged();
}

void Joint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  JointChanged();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  JointChanged();
}

void FixedJoint::Describe(TypeBuilder<FixedJoint>& type) { DescribeJoint(type); }

void HingeJoint::SetAxis(const Vec3& axis) {
  axis_ = axis;
  JointChanged();
}

void HingeJoint::SetLimits(bool useLimits, float minAngle, float maxAngle) {
  useLimits_ = useLimits;
  // The bounds may come in either order. Both lines read the parameters, not the fields, so (30,
  // -45) is stored as -45 and 30.
  minAngle_ = std::min(minAngle, maxAngle);
  maxAngle_ = std::max(minAngle, maxAngle);
  JointChanged();
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
  DescribeJoint(type);
  type.Field("axis", &HingeJoint::axis_)
      .Field("useLimits", &HingeJoint::useLimits_)
      .Field("minAngle", &HingeJoint::minAngle_)
      .Field("maxAngle", &HingeJoint::maxAngle_);
}

}  // namespace tl
