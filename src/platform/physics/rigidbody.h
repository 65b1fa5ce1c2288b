#pragma once
// A rigid body: its object (with the colliders on it and below it) moves under physics. A dynamic body
// writes its pose back to its transform after each step, and setting that transform teleports it. A
// kinematic body follows its transform and pushes dynamic bodies with the speed it moves at.
// Velocities are world units (radians for angles) per second; forces are in mass units × world units / s².
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl {

namespace physics_detail {
struct BodyState;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force,           ///< mass × acceleration, spread over the next step
  Acceleration,    ///< like Force, ignoring the mass
  Impulse,         ///< mass × velocity change, at once
  VelocityChange,  ///< like Impulse, ignoring the mass
};

/// Axis freezes (world axes), combined as a bit mask in the "constraints" field.
namespace freeze {
inline constexpr uint32_t kPositionX = 1u << 1;
inline constexpr uint32_t kPositionY = 1u << 2;
inline constexpr uint32_t kPositionZ = 1u << 3;
inline constexpr uint32_t kRotationX = 1u << 4;
inline constexpr uint32_t kRotationY = 1u << 5;
inline constexpr uint32_t kRotationZ = 1u << 6;
inline constexpr uint32_t kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr uint32_t kRotation = kRotationX | kRotationY | kRotationZ;
}  // namespace freeze

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  /// Mass in kilograms-like units; kept above zero.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  /// Linear drag: each second the velocity loses about this fraction of itself (0: none).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  /// freeze:: bits.
  uint32_t Constraints() const { return constraints_; }
  void SetConstraints(uint32_t constraints);

  /// Zero while the body is not in the world (disabled or inactive).
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  /// The object's world pose as the physics world has it.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 WorldCenterOfMass() const;
  /// Velocity of the body's material at a world point.
  Vec3 VelocityAtPoint(const Vec3& worldPoint) const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// An impulse (mass × velocity change) at a world point, applied at once.
  void AddImpulseAtPosition(const Vec3& impulse, const Vec3& worldPoint);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

  static void Describe(TypeBuilder<Rigidbody>& type);

 private:
  friend class physics_detail::WorldImpl;
  void SettingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = 0;
  physics_detail::BodyState* state_ = nullptr;
};

}  // namespace tl
