#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tl {

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDegToRad, axis); }

Quat FromEuler(const Vec3& degrees) {
  return AngleAxis(degrees.y, axis::kUp) * AngleAxis(degrees.x, axis::kRight) * AngleAxis(degrees.z, axis::kForward);
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

float DeltaAngle(float fromDegrees, float toDegrees) {
  float delta = WrapDegrees(toDegrees - fromDegrees);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Vec3 ToEuler(const Quat& rotation) {
  // For R = Ry * Rx * Rz: forward = (cos x sin y, -sin x, cos x cos y), right.y = sin z cos x, up.y = cos z cos x.
  const Quat q = glm::normalize(rotation);
  const Vec3 forward = q * axis::kForward;
  const Vec3 right = q * axis::kRight;
  const Vec3 up = q * axis::kUp;
  const float sinX = glm::clamp(-forward.y, -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(forward.x, forward.z);
    z = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    z = 0.0f;
    y = std::atan2(-right.z, right.x);
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float length = Length(forward);
  if (length < 1e-6f) return kIdentity;
  const Vec3 f = forward / length;
  Vec3 right = Cross(up, f);
  if (Length(right) < 1e-6f) {
    // Up is parallel to forward: any perpendicular up will do; keep it stable.
    right = Cross(std::abs(f.y) < 0.9f ? axis::kUp : axis::kForward, f);
  }
  right = glm::normalize(right);
  const Vec3 trueUp = Cross(f, right);
  return glm::normalize(glm::quat_cast(Mat3(right, trueUp, f)));
}

float Length(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 SafeNormalize(const Vec3& v, float epsilon) {
  const float length = glm::length(v);
  return length > epsilon ? v / length : Vec3(0.0f);
}
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }
float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Mat4 ComposeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}
Vec3 TransformPoint(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }
Vec3 TransformDirection(const Mat4& m, const Vec3& d) { return Vec3(m * Vec4(d, 0.0f)); }

}  // namespace tl
