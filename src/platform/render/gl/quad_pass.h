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
  };
  // What a quad is drawn as, each by a program of its own (without fog and with it).
  enum Shape : int { kTextured, kDisc, kParticle, kShadow, kShapes };
  struct Batch {
    Shape shape;
    GLuint texture;
    std::size_t first;
    std::size_t count;
  };

  void AddQuad(glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, Color color, Shape shape, GLuint texture);
  void Flush(const FrameUniforms& frame);

  struct ShapeProgram {
    GlProgram program;
    GLint viewProjection = -1, cameraPosition = -1, fogColor = -1, fogRange = -1, texture = -1;
  };

  ShapeProgram programs_[kShapes][2];  // [shape][fog]
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace tl::render
