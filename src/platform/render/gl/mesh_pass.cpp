/*
 * Turns a frame's mesh and rope draws into instanced batches of lit triangles. Store keeps
 * geometry on the GPU under a handle. Prepare then sorts the frame's draws and writes the
 * instances of opaque meshes, ropes and translucent meshes, in that order, into one shared buffer.
 * The batches point into that buffer by first instance and count, so Prepare has to run before
 * DrawOpaque and DrawTranslucent. Both set the frame's uniforms and hand their batch list to
 * DrawBatches, which picks the smooth or flat program for each mesh. Init comes before everything
 * else, with a GL context current.
 */
#include "platform/render/gl/mesh_pass.h"

#include "platform/core/math.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/math.h"
#include "platform/render/gl/shaders.h"

namespace tl::render {
namespace {

// From this alpha up a mesh is drawn with blending off and sorted by batch; below it, it takes the
// distance-sorted translucent path.
constexpr float kOpaqueAlpha = 0.999f;

// Clamping comes first because a value outside 0 to 255 would wrap in the cast. 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Every triangle's three corners have the same normal (a box, a plane; not a sphere or a cylinder's side).
// The geometry is checked: indices within the normals.
bool FlatFaced(const MeshData& data) {
  // Adding to i rather than subtracting from size() keeps the unsigned test right for fewer than
  // two indices; one or two left over at the end are ignored.
  for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const std::uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
    // The comparison is exact, so a face whose normals differ only by rounding counts as smooth.
    if (data.normals[a] != data.normals[b] || data.normals[a] != data.normals[c]) return false;
  }
  return true;
}

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// The GL context must still be current here. Names that are still zero are skipped, so a pass
// whose Init failed can be destroyed too.
MeshPass::~MeshPass() {
  for (auto& [id, mesh] : meshes_) Release(mesh);
  Release(ropes_);
  if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::LitProgram::Build(bool gles, const char* defines, std::string& outError) {
  if (!program.Build("lit mesh", shaders::kLitVertex, shaders::kLitFragment, gles, outError, defines)) return false;
  viewProjection = program.Uniform("uViewProjection");
  cameraPosition = program.Uniform("uCameraPosition");
  toLight = program.Uniform("uToLight");
  lightColor = program.Uniform("uLightColor");
  skyColor = program.Uniform("uSkyColor");
  groundColor = program.Uniform("uGroundColor");
  fogColor = program.Uniform("uFogColor");
  fogRange = program.Uniform("uFogRange");
  return true;
}

bool MeshPass::Init(bool gles, std::string& outError) {
  // Builds all four variants: flat 1 with fog 0, for example, defines TOWLINE_FLAT alone. The
  // first failure returns before any buffer is made.
  for (int flat = 0; flat < 2; ++flat) {
    for (int fog = 0; fog < 2; ++fog) {
      const std::string defines = std::string(flat != 0 ? "#define TOWLINE_FLAT\n" : "") + (fog != 0 ? "#define TOWLINE_FOG\n" : "");
      if (!lit_[flat][fog].Build(gles, defines.c_str(), outError)) return false;
    }
  }
  glGenBuffers(1, &instanceBuffer_);
  // One mesh holds all ropes and is refilled by Prepare. Its flat flag stays false, so ropes use
  // the smooth program.
  ropes_ = NewGpuMesh();
  return true;
}

// The vertex array records each attribute's pointer with the array buffer bound at that moment,
// and the index buffer bound while it is active. Both buffers must therefore be bound after the
// vertex array.
MeshPass::GpuMesh MeshPass::NewGpuMesh() {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertices);
  glGenBuffers(1, &mesh.indices);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), Offset(offsetof(LitVertex, position)));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), Offset(offsetof(LitVertex, normal)));
  glEnableVertexAttribArray(shaders::kVertexColor);
  // Normalized bytes reach the shader as 0 to 1, so 255 reads as 1.0.
  glVertexAttribPointer(shaders::kVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LitVertex), Offset(offsetof(LitVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  // The per-instance attributes advance once per instance; their pointers are set for each batch.
  for (unsigned slot = shaders::kModel; slot <= shaders::kTint; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribDivisor(slot, 1);
  }
  glBindVertexArray(0);
  return mesh;
}

void MeshPass::Upload(GpuMesh& mesh, const std::vector<LitVertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage) {
  // The index buffer binding belongs to the bound vertex array. Without this, the bind below could
  // replace the index buffer of whichever mesh was bound last.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LitVertex)), vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  // The whole storage is replaced under the same buffer name, so a mesh may grow or shrink without
  // its vertex array being set up again.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), usage);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
}

void MeshPass::Release(GpuMesh& mesh) {
  if (mesh.vao != 0) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vertices != 0) glDeleteBuffers(1, &mesh.vertices);
  if (mesh.indices != 0) glDeleteBuffers(1, &mesh.indices);
  // Back to zero names, so releasing the same mesh again does nothing.
  mesh = GpuMesh{};
}

// Needs a normal for each position, and either no colours or one for each position. An existing
// handle must still be in meshes_, as at() throws otherwise; its contents are replaced and the
// same handle is returned.
MeshHandle MeshPass::Store(MeshHandle existing, const MeshData& data) {
  uploadVertices_.resize(data.positions.size());
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const Vec3& p = data.positions[i];
    const Vec3& n = data.normals[i];
    const Color c = data.colors.empty() ? Color{} : data.colors[i];
    uploadVertices_[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}};
  }
  MeshHandle handle = existing;
  if (!handle) {
    // Ids count up and are not handed out again after Destroy, so an old handle doesn't come to
    // name a newer mesh.
    handle = MeshHandle{nextId_++};
    meshes_.emplace(handle.id, NewGpuMesh());
  }
  // Meshes that are rebuilt at run time are the ones that change; the rest are written once.
  GpuMesh& mesh = meshes_.at(handle.id);
  Upload(mesh, uploadVertices_, data.indices, existing ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  mesh.flat = FlatFaced(data);
  return handle;
}

// An unknown id is ignored. Batches hold pointers into meshes_, so a mesh must not be destroyed
// between Prepare and the draws that follow it.
void MeshPass::Destroy(MeshHandle mesh) {
  const auto found = meshes_.find(mesh.id);
  if (found == meshes_.end()) return;
  Release(found->second);
  meshes_.erase(found);
}

void MeshPass::Prepare(const DrawList& list, const FrameUniforms& frame) {
  instances_.clear();
  opaque_.clear();
  translucent_.clear();
  order_.clear();
  depthOrder_.clear();

  for (std::size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    // Written as a negated test so that a NaN alpha is dropped along with zero and negative ones.
    if (!meshes_.contains(draw.mesh.id) || !(draw.color.a > 0.0f)) continue;
    const glm::mat4 model = draw.model;
    if (draw.color.a < kOpaqueAlpha) {
      // Distance is measured to the model's origin, its translation column, not to its nearest
      // surface.
      depthOrder_.emplace_back(glm::length(glm::vec3(model[3]) - frame.cameraPosition), i);
    } else {
      // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does, which
      // reverses the winding of its triangles.
      const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
      // Near to far within each batch: what lies behind a drawn part fails the depth test before it is shaded.
      const float depth = glm::dot(glm::vec3(model[3]) - frame.cameraPosition, frame.cameraForward);
      // The low bit holds the mirroring, so mesh 5 gives key 10, or 11 when mirrored. Sorting then
      // brings together the draws that can share a batch.
      order_.push_back({(static_cast<std::uint64_t>(draw.mesh.id) << 1) | (mirrored ? 1u : 0u), depth, i});
    }
  }
  std::sort(order_.begin(), order_.end());
  std::sort(depthOrder_.begin(), depthOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  const auto addInstance = [&](const glm::mat4& model, Color tint) {
    Instance instance;
    std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    // Inverse-transpose keeps normals upright under non-uniform scale; a flattened matrix keeps its own.
    const glm::mat3 normalMatrix = std::abs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    std::memcpy(instance.normalMatrix, glm::value_ptr(normalMatrix), sizeof instance.normalMatrix);
    const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
    std::memcpy(instance.tint, tintValues, sizeof instance.tint);
    instances_.push_back(instance);
  };
  const auto addBatch = [&](std::vector<Batch>& batches, const GpuMesh* mesh, bool mirrored) {
    // Only the last batch can be extended. A new one starts at the current instance count, so
    // addBatch has to be called before the matching addInstance.
    if (batches.empty() || batches.back().mesh != mesh || batches.back().mirrored != mirrored) {
      batches.push_back({mesh, mirrored, instances_.size(), 0});
    }
    ++batches.back().count;
  };

  for (const auto& [key, depth, index] : order_) {
    const MeshDraw& draw = list.meshes[index];
    addBatch(opaque_, &meshes_.at(draw.mesh.id), (key & 1u) != 0);
    addInstance(draw.model, draw.color);
  }

  ropeVertices_.clear();
  ropeIndices_.clear();
  // All tubes go into one mesh drawn with an identity transform, so a single batch covers every
  // rope.
  for (const RopeDraw& rope : list.ropes) AppendRopeTube(list.RopePoints(rope), rope.radius, rope.color, ropeVertices_, ropeIndices_);
  if (!ropeIndices_.empty()) {
    Upload(ropes_, ropeVertices_, ropeIndices_, GL_STREAM_DRAW);
    addBatch(opaque_, &ropes_, false);
    addInstance(glm::mat4(1.0f), Color{});
  }

  for (const auto& [distance, index] : depthOrder_) {
    const MeshDraw& draw = list.meshes[index];
    const glm::mat4 model = draw.model;
    // Each translucent mesh gets a batch of its own, which keeps the far-to-near order even where
    // the same mesh appears again further on.
    translucent_.push_back({&meshes_.at(draw.mesh.id), glm::determinant(glm::mat3(model)) < 0.0f, instances_.size(), 1});
    addInstance(model, draw.color);
  }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Opaque and translucent batches both read this buffer, so it is filled once, after the last
  // instance is added.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

void MeshPass::SetUniforms(const FrameUniforms& frame) {
  // A far fog value of zero or less selects the programs without fog. DrawBatches reads the same
  // choice.
  fog_ = frame.fogRange.y > 0.0f ? 1 : 0;
  // Uniforms belong to a program, and a batch list may mix flat and smooth meshes, so both
  // programs get them.
  for (const auto& flatOrNot : lit_) {
    const LitProgram& lit = flatOrNot[fog_];
    lit.program.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(lit.toLight, 1, glm::value_ptr(frame.toLight));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(lit.skyColor, 1, glm::value_ptr(frame.skyColor));
    glUniform3fv(lit.groundColor, 1, glm::value_ptr(frame.groundColor));
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(frame.fogColor));
    glUniform2fv(lit.fogRange, 1, glm::value_ptr(frame.fogRange));
  }
}

// Relies on SetUniforms having been called for this frame, as it sets fog_ and the uniforms of
// both programs used here.
void MeshPass::DrawBatches(const std::vector<Batch>& batches) {
  int flat = -1;  // the program in use: none yet
  for (const Batch& batch : batches) {
    if (batch.mesh->indexCount == 0) continue;
    const int wanted = batch.mesh->flat ? 1 : 0;
    if (wanted != flat) {
      flat = wanted;
      lit_[flat][fog_].program.Use();
    }
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The instanced draw call starts at instance 0, so the batch's start goes into the attribute
    // pointers instead. An Instance is 29 floats, 116 bytes, so a batch with first = 3 begins at
    // byte 348.
    const std::size_t base = batch.first * sizeof(Instance);
    for (unsigned column = 0; column < 4; ++column) {
      // A matrix attribute takes one slot per column; column 2 of the model starts 32 bytes into
      // it.
      glVertexAttribPointer(shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
    }
    for (unsigned column = 0; column < 3; ++column) {
      glVertexAttribPointer(shaders::kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, normalMatrix) + column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, tint)));
    // Front faces wind clockwise on screen; a mirroring transform turns them around.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  // Later passes get the usual clockwise winding back, even if the last batch was mirrored.
  glFrontFace(GL_CW);
}

void MeshPass::DrawOpaque(const FrameUniforms& frame) {
  if (opaque_.empty()) return;
  SetUniforms(frame);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawBatches(opaque_);
  // Blending is left on, and DrawTranslucent counts on that because it doesn't enable it itself.
  glEnable(GL_BLEND);
}

void MeshPass::DrawTranslucent(const FrameUniforms& frame) {
  if (translucent_.empty()) return;
  SetUniforms(frame);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  DrawBatches(translucent_);
  // Depth writes must come back on, since the mask also stops a depth clear.
  glDepthMask(GL_TRUE);
}

}  // namespace tl::render
