/*
 * Connects a rigid body component to Bullet through state_, which is null while the physics world
 * holds no state for it. Enabling hands the component to the world, and disabling or destroying it
 * takes it out again. Settings are kept in the component's own fields, so they can be changed
 * without state_, and the world is told of a change only when state_ is set. Velocities, forces
 * and torques go straight to the Bullet body, so without state_ those calls are dropped, not
 * queued.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/bullet/world_impl.h"

namespace tl {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Bullet takes a mass of zero to mean an immovable body, so SetMass(0) or a negative mass stores
// this value instead.
constexpr float kMinMass = 1e-6f;
}  // namespace

Rigidbody::~Rigidbody() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetRuntime()).Impl().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody::OnDestroyed() { OnDisable(); }

void Rigidbody::SettingsChanged() {
  if (state_) state_->world->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same value again returns before the world is notified, unlike the other setters,
  // which notify it on every call.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  SettingsChanged();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

Vec3 Rigidbody::Velocity() const { return state_ ? FromBt(state_->rb->getLinearVelocity()) : Vec3(0.0f); }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (!state_) return;
  state_->rb->setLinearVelocity(ToBt(velocity));
  // A sleeping Bullet body is not moved by the step, so the new velocity would have no effect
  // until something else woke it.
  state_->rb->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const { return state_ ? FromBt(state_->rb->getAngularVelocity()) : Vec3(0.0f); }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (!state_) return;
  state_->rb->setAngularVelocity(ToBt(velocity));
  state_->rb->activate(true);
}

Vec3 Rigidbody::Position() const {
  if (!state_ || !state_->inWorld) return GetTransform().Position();
  // Bullet places a body at its centre of mass, which can differ from the object's origin, so the
  // pose comes from ObjectFrame.
  return FromBt(state_->ObjectFrame().getOrigin());
}

Quat Rigidbody::Rotation() const {
  if (!state_ || !state_->inWorld) return GetTransform().Rotation();
  return FromBt(state_->ObjectFrame().getRotation());
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (!state_ || !state_->inWorld) return GetTransform().Position();
  return FromBt(state_->rb->getCenterOfMassPosition());
}

Vec3 Rigidbody::VelocityAtPoint(const Vec3& worldPoint) const {
  if (!state_) return Vec3(0.0f);
  const btRigidBody& rb = *state_->rb;
  // Bullet wants the offset from the centre of mass in world axes and adds spin × offset: a spin
  // of (0, 0, 2) at offset (3, 0, 0) adds (0, 6, 0).
  return FromBt(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(ToBt(force)); break;
    // Multiplying by the mass cancels Bullet's division by it: an acceleration of 10 on mass 2 is
    // passed as force 20.
    case ForceMode::Acceleration: rb.applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(ToBt(force * mass_)); break;
  }
  rb.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  const btVector3 arm = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: rb.applyForce(ToBt(force * mass_), arm); break;
    case ForceMode::Impulse: rb.applyImpulse(ToBt(force), arm); break;
    case ForceMode::VelocityChange: rb.applyImpulse(ToBt(force * mass_), arm); break;
  }
  rb.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    // The mass-free modes change the turning speed directly (axis freezes still hold).
    case ForceMode::Acceleration:
      // Changes the spin at once by one fixed step's worth: 5 rad/s² with a step of 0.02 s adds
      // 0.1 rad/s. setAngularVelocity does not apply the angular factor itself, so it is
      // multiplied in here.
      rb.setAngularVelocity(rb.getAngularVelocity() +
                            t * rb.getAngularFactor() * static_cast<btScalar>(GetRuntime().FixedDeltaTime()));
      break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddImpulseAtPosition(const Vec3& impulse, const Vec3& worldPoint) {
  AddForceAtPosition(impulse, worldPoint, ForceMode::Impulse);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_);
}

}  // namespace tl
