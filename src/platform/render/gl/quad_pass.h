#pragma once

// Internal to platform/render: world-space quads — camera-facing sprites, particles and blob shadows.

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl/frame_uniforms.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/texture_store.h"

namespace tl::render {

class QuadPass {
 public:
  QuadPass() = default;
  ~QuadPass();
  QuadPass(const QuadPass&) = delete;
  QuadPass& operator=(const QuadPass&) = delete;

  bool Init(bool gles, std::string& outError);
  /// Blob shadows on the ground: blended over what is drawn, under anything in front of them.
  void DrawShadows(const DrawList& list, const FrameUniforms& frame, const TextureStore& textures);
  /// Sprites and particles together, far to near.
  void DrawBillboards(const DrawList& list, const FrameUniforms& frame, const TextureStore& textures);

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
    float shape;
  };
  struct Batch {
    GLuint texture;
    std::size_t first;
    std::size_t count;
  };

  void AddQuad(glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, Color color, float shape, GLuint texture);
  void Flush(const FrameUniforms& frame);

  GlProgram program_;
  GLint uViewProjection_ = -1, uCameraPosition_ = -1, uFogColor_ = -1, uFogRange_ = -1, uTexture_ = -1;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace tl::render
