/*
 * Converts a frame's setup into the vectors, colours and matrix that the passes use, with
 * intensities already multiplied into the colours.
 */
#include "platform/render/gl/frame_uniforms.h"

#include <algorithm>

#include "platform/render/camera_math.h"
#include "platform/core/math.h"

namespace tl::render {
namespace {

glm::vec3 Rgb(Color c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }

}  // namespace

FrameUniforms MakeFrameUniforms(const FrameSetup& setup, int width, int height) {
  FrameUniforms u;
  // A window of zero height would otherwise divide by zero in the aspect.
  u.width = std::max(width, 1);
  u.height = std::max(height, 1);
  const float aspect = static_cast<float>(u.width) / static_cast<float>(u.height);
  u.viewProjection = ProjectionMatrix(setup.camera, aspect) * ViewMatrix(setup.camera);
  const glm::quat rotation = glm::normalize(setup.camera.rotation);
  u.cameraPosition = setup.camera.position;
  u.cameraRight = rotation * glm::vec3(1, 0, 0);
  u.cameraUp = rotation * glm::vec3(0, 1, 0);
  u.cameraForward = rotation * glm::vec3(0, 0, 1);
  const glm::vec3 travel = setup.light.direction;
  // Points against the light's travel: (0, -2, 0) gives (0, 1, 0). A direction too short to
  // normalise counts as light from straight above.
  u.toLight = glm::length(travel) > 1e-6f ? -glm::normalize(travel) : glm::vec3(0, 1, 0);
  u.lightColor = Rgb(setup.light.color, setup.light.intensity);
  u.skyColor = Rgb(setup.ambient.sky, setup.ambient.intensity);
  u.groundColor = Rgb(setup.ambient.ground, setup.ambient.intensity);
  u.fogColor = Rgb(setup.fog.color);
  // A fog from 50 to 150 gives {50, 0.01}, so (distance - 50) × 0.01 reaches 1 at 150.
  if (setup.fog.end > setup.fog.start) u.fogRange = {setup.fog.start, 1.0f / (setup.fog.end - setup.fog.start)};
  return u;
}

}  // namespace tl::render
