#pragma once
// The camera that the scene is seen through: a perspective lens on its object's world placement, looking
// along the object's +z with its +y up. Screen points are pixels with the origin at the top-left corner and
// y growing downwards (as window events give them); the screen size is app::ScreenWidth() × ScreenHeight().
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {

template <class T>
class TypeBuilder;

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera final : public Component {
 public:
  /// Full vertical angle of view in degrees.
  float fieldOfView = 60.0f;
  /// Distances from the camera, in world units, between which it draws.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  static void Describe(TypeBuilder<Camera>& type);

  /// The main camera of the current runtime: the first camera, in the order they were enabled, that is
  /// enabled on an active object. None when there is no such camera.
  static Camera* Main();

  /// The ray from the near plane through the screen point `screenPixels` (top-left origin, y down).
  Ray ScreenPointToRay(Vec2 screenPixels) const;
  /// The screen point of a world point: x and y in pixels (top-left origin, y down), z its distance in front
  /// of the camera along the view axis in world units. Points behind the camera get a negative z.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen width over height.
  static float Aspect();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tl
