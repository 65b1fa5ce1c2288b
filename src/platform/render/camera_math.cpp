/*
 * Builds a camera's view and projection matrices, first forcing the clip distances, angle and
 * aspect into ranges the projection can divide by.
 */
#include "platform/render/camera_math.h"

#include "platform/core/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tl::render {

Mat4 ViewMatrix(const CameraView& camera) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
  return glm::inverse(world);
}

Mat4 ProjectionMatrix(const CameraView& camera, float aspect) {
  const float nearClip = std::max(camera.nearClip, 1e-4f);
  // The projection divides by far minus near; near 0.3 with far 0 gives far 0.3003.
  const float farClip = std::max(camera.farClip, nearClip * 1.001f);
  const float fov = std::clamp(camera.verticalFov, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

}  // namespace tl::render
