/*
 * Draws shadows, sprites and particles as coloured quads in world space. DrawShadows and
 * DrawBillboards each work out a centre and two half-axes per item and pass them to AddQuad, which
 * collects vertices and merges neighbours of the same shape and texture into batches. Flush then
 * uploads and draws what was collected and empties both lists, so nothing carries over from one
 * call to the next. Init must have succeeded before either is called.
 */
#include "platform/render/gl/quad_pass.h"

#include "platform/core/math.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/math.h"
#include "platform/render/gl/shaders.h"

namespace tl::render {
namespace {

constexpr Color kShadowColor = Color::Hex(0x141B2E);
constexpr float kShadowLift = 0.015f;  // above the ground it lies on, against z-fighting

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

QuadPass::~QuadPass() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

bool QuadPass::Init(bool gles, std::string& outError) {
  // Batches index the programs by shape, so these defines must stand in the order of the Shape
  // values.
  const std::string shapes[kShapes] = {"", "#define TOWLINE_DISC\n", "#define TOWLINE_PARTICLE\n", "#define TOWLINE_SHADOW\n"};
  for (int shape = 0; shape < kShapes; ++shape) {
    for (int fog = 0; fog < 2; ++fog) {
      ShapeProgram& p = programs_[shape][fog];
      const std::string defines = shapes[shape] + (fog != 0 ? "#define TOWLINE_FOG\n" : "");
      if (!p.program.Build("world quad", shaders::kQuadVertex, shaders::kQuadFragment, gles, outError, defines.c_str())) {
        return false;
      }
      p.viewProjection = p.program.Uniform("uViewProjection");
      p.cameraPosition = p.program.Uniform("uCameraPosition");
      p.fogColor = p.program.Uniform("uFogColor");
      p.fogRange = p.program.Uniform("uFogRange");
      p.texture = p.program.Uniform("uTexture");
    }
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Slots 0, 1 and 2 are position, uv and colour, and must match the inputs of the vertex shader.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

// Only the last batch is extended, never an earlier one, so quads are painted in the order they
// were added.
void QuadPass::AddQuad(glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, Color color, Shape shape, GLuint texture) {
  if (batches_.empty() || batches_.back().shape != shape || batches_.back().texture != texture) {
    batches_.push_back({shape, texture, vertices_.size(), 0});
  }
  // sx and sy are -1 or 1. The top left corner (-1, 1) gets uv (0, 0) and the bottom right (1, -1)
  // gets (1, 1).
  const auto corner = [&](float sx, float sy) {
    const glm::vec3 p = centre + halfRight * sx + halfUp * sy;
    // Image rows run from the top, so the quad's top edge samples v = 0.
    vertices_.push_back({{p.x, p.y, p.z}, {0.5f + 0.5f * sx, 0.5f - 0.5f * sy}, {color.r, color.g, color.b, color.a}});
  };
  // Two triangles share the diagonal from (-1, -1) to (1, 1). Their winding doesn't matter because
  // Flush turns culling off.
  corner(-1, -1);
  corner(1, -1);
  corner(1, 1);
  corner(-1, -1);
  corner(1, 1);
  corner(-1, 1);
  batches_.back().count += 6;
}

void QuadPass::Flush(const FrameUniforms& frame) {
  if (vertices_.empty()) return;
  const int fog = frame.fogRange.y > 0.0f ? 1 : 0;
  // Every shape's program for this fog setting is given the uniforms, whichever shapes the batches
  // use.
  for (const auto& programs : programs_) {
    const ShapeProgram& p = programs[fog];
    p.program.Use();
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(frame.fogColor));
    glUniform2fv(p.fogRange, 1, glm::value_ptr(frame.fogRange));
    // Texture unit 0, the one made active before the batches are drawn.
    glUniform1i(p.texture, 0);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // Quads are still tested against depth but don't write it, so overlapping ones blend instead of
  // cutting each other out.
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    programs_[batch.shape][fog].program.Use();
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Clearing keeps the capacity for the next call; leftovers would be drawn again by the next
  // Flush.
  vertices_.clear();
  batches_.clear();
}

void QuadPass::DrawShadows(const DrawList& list, const FrameUniforms& frame, const TextureStore& textures) {
  for (const ShadowDraw& shadow : list.shadows) {
    // Also skips a NaN opacity. Values above 1 are capped further down.
    if (!(shadow.opacity > 0.0f)) continue;
    const float yaw = glm::radians(shadow.yaw);
    // Yaw 0 points forward along +z with right along +x; yaw 90 turns forward to +x and right to
    // -z. size.x runs along right and size.y along forward.
    const glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const glm::vec3 centre = shadow.center + glm::vec3(0, kShadowLift, 0);
    AddQuad(centre, right * (shadow.size.x * 0.5f), forward * (shadow.size.y * 0.5f), kShadowColor.WithAlpha(std::min(shadow.opacity, 1.0f)),
            kShadow, textures.White());
  }
  // The negative offset lowers the shadows' depth values, in addition to the lift. It has to
  // surround Flush, where the drawing happens.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  Flush(frame);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void QuadPass::DrawBillboards(const DrawList& list, const FrameUniforms& frame, const TextureStore& textures) {
  // One ordering for both kinds: sprites by index, particles after them.
  order_.clear();
  // Depth along the view direction, not straight-line distance, so zero or less means level with
  // the camera or behind it.
  const auto depth = [&](Vec3 p) { return glm::dot(p - frame.cameraPosition, frame.cameraForward); };
  for (std::size_t i = 0; i < list.sprites.size(); ++i) order_.emplace_back(depth(list.sprites[i].position), i);
  // With 3 sprites, the first particle gets index 3; subtracting the sprite count below recovers
  // its own index.
  for (std::size_t i = 0; i < list.particles.size(); ++i) order_.emplace_back(depth(list.particles[i].position), list.sprites.size() + i);
  // Far to near for blending. The stable sort keeps list order at equal depth, with sprites before
  // particles.
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  for (const auto& [distance, index] : order_) {
    if (distance <= 0.0f) continue;  // behind the camera
    if (index < list.sprites.size()) {
      const SpriteDraw& sprite = list.sprites[index];
      const float angle = glm::radians(sprite.rotation);
      // Turns the camera's axes within the screen plane: at 90 degrees right becomes the camera's
      // up, a counterclockwise turn.
      const glm::vec3 right = std::cos(angle) * frame.cameraRight + std::sin(angle) * frame.cameraUp;
      const glm::vec3 up = -std::sin(angle) * frame.cameraRight + std::cos(angle) * frame.cameraUp;
      // A texture takes precedence: round only matters for a sprite without one.
      const Shape shape = !sprite.texture && sprite.round ? kDisc : kTextured;
      AddQuad(sprite.position, right * (sprite.size.x * 0.5f), up * (sprite.size.y * 0.5f), sprite.color, shape,
              textures.Lookup(sprite.texture));
    } else {
      const ParticleDraw& particle = list.particles[index - list.sprites.size()];
      const float half = particle.size * 0.5f;
      AddQuad(particle.position, frame.cameraRight * half, frame.cameraUp * half, particle.color, kParticle, textures.White());
    }
  }
  Flush(frame);
}

}  // namespace tl::render
