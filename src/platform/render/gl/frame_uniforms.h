#pragma once

// Internal to platform/render: per-frame values every pass needs, in glm form.

#include "platform/render/draw_types.h"

namespace tl::render {

struct FrameUniforms {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  glm::vec3 cameraForward{0, 0, 1};
  glm::vec3 toLight{0, 1, 0};
  glm::vec3 lightColor{1.0f};
  glm::vec3 skyColor{0.5f};
  glm::vec3 groundColor{0.3f};
  glm::vec3 fogColor{1.0f};
  glm::vec2 fogRange{0.0f};  // start, 1 / (end - start); 0 = off
  int width = 1;
  int height = 1;
};

FrameUniforms MakeFrameUniforms(const FrameSetup& setup, int width, int height);

}  // namespace tl::render
