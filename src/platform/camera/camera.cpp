/*
 * Converts between screen pixels and world space through the object's position and rotation, and
 * keeps the camera listed in the CameraSystem while it is enabled. Both conversions share the same
 * half-height and aspect, so one undoes the other for points in front of the lens. Main() reads
 * that list through the current runtime and gives nullptr when the runtime or the system is
 * absent.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_system.h"
#include "platform/core/application.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace tl {

namespace {

// At least 1 pixel, so that a zero-sized window cannot cause a division by zero.
float ScreenWidth() { return static_cast<float>(std::max(1, app::ScreenWidth())); }
float ScreenHeight() { return static_cast<float>(std::max(1, app::ScreenHeight())); }

/// Half the view's height at distance 1.
float HalfHeight(float fieldOfView) { return std::tan(0.5f * fieldOfView * kDegToRad); }

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::Main() {
  Runtime* runtime = Runtime::Current();
  const CameraSystem* cameras = runtime ? runtime->FindSystem<CameraSystem>() : nullptr;
  return cameras ? cameras->MainCamera() : nullptr;
}

float Camera::Aspect() { return ScreenWidth() / ScreenHeight(); }

Ray Camera::ScreenPointToRay(Vec2 screenPixels) const {
  const float halfHeight = HalfHeight(fieldOfView);
  // Pixels become -1..1 across the view: at width 540, x = 270 gives 0 and x = 540 gives 1, then
  // scaled to the view's half-width at distance 1.
  const float x = (2.0f * screenPixels.x / ScreenWidth() - 1.0f) * halfHeight * Aspect();
  const float y = (1.0f - 2.0f * screenPixels.y / ScreenHeight()) * halfHeight;
  // The point has z = 1 before scaling, so its depth becomes exactly nearClipPlane.
  const Vec3 onNearPlane = Vec3(x, y, 1.0f) * nearClipPlane;  // camera space
  const Transform& t = GetTransform();
  const Quat rotation = t.Rotation();
  return Ray{t.Position() + rotation * onNearPlane, glm::normalize(rotation * Vec3(x, y, 1.0f))};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  // A point in the camera's own plane has no screen position; keep the division finite.
  constexpr float kMinDepth = 1e-6f;
  // The sign is kept, so a point just behind the camera stays behind it.
  const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const float halfHeight = HalfHeight(fieldOfView);
  const float x = local.x / (depth * halfHeight * Aspect());
  const float y = local.y / (depth * halfHeight);
  // Returns the unclamped depth, by which callers can tell points behind the camera; their x and y
  // come out mirrored.
  return {(x + 1.0f) * 0.5f * ScreenWidth(), (1.0f - y) * 0.5f * ScreenHeight(), local.z};
}

void Camera::OnEnable() { GetRuntime().System<CameraSystem>().Add(*this); }

void Camera::OnDisable() {
  if (CameraSystem* cameras = GetRuntime().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

}  // namespace tl
