#pragma once
// Towline's math types and conventions.
//
// World space: three floats, y up, left-handed like the scene data (+z forward, +x right).
// Euler angles are degrees and compose as rotate about z, then x, then y (rotation = Ry * Rx * Rz);
// reading them back gives each angle in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
/// The largest finite 32-bit float.
inline constexpr float kMaxFloat = 3.40282347e+38f;

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

inline const Quat kIdentity{1, 0, 0, 0};  // w, x, y, z

/// Rotation from Euler angles in degrees (z first, then x, then y).
Quat FromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of FromEuler.
Vec3 ToEuler(const Quat& rotation);
/// Rotation of `degrees` about a unit axis.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation that turns +z onto `forward` with +y as close to `up` as it can be. A zero forward gives identity;
/// an up parallel to forward picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::kUp);
/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
/// Signed shortest difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float fromDegrees, float toDegrees);

float Length(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
/// v / |v| when |v| > epsilon, else zero.
Vec3 SafeNormalize(const Vec3& v, float epsilon = 1e-5f);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Angle between two rotations in degrees, in [0, 180].
float AngleBetween(const Quat& a, const Quat& b);

/// Translation * rotation * scale.
Mat4 ComposeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
Vec3 TransformPoint(const Mat4& m, const Vec3& p);
Vec3 TransformDirection(const Mat4& m, const Vec3& d);

}  // namespace tl
