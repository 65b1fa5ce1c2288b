#pragma once

// Internal to platform/render: lit meshes and rope tubes, drawn instanced.

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl/frame_uniforms.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/rope_tube.h"

namespace tl::render {

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(bool gles, std::string& outError);

  MeshHandle Store(MeshHandle existing, const MeshData& data);
  bool Owns(MeshHandle mesh) const { return meshes_.contains(mesh.id); }
  void Destroy(MeshHandle mesh);

  /// Sorts the frame's meshes into batches and uploads their instances and the rope tubes.
  void Prepare(const DrawList& list, const FrameUniforms& frame);
  void DrawOpaque(const FrameUniforms& frame);
  /// Translucent meshes, far to near, without depth writes.
  void DrawTranslucent(const FrameUniforms& frame);

 private:
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    bool flat = false;  ///< every triangle's corners share one normal: lit once a corner
  };
  struct Instance {
    float model[16];
    float normalMatrix[9];
    float tint[4];
  };
  struct Batch {
    const GpuMesh* mesh;
    bool mirrored;
    std::size_t first;
    std::size_t count;
  };

  static GpuMesh NewGpuMesh();
  void Upload(GpuMesh& mesh, const std::vector<LitVertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage);
  void Release(GpuMesh& mesh);
  /// Sets the frame's uniforms in the lit programs of its fog.
  void SetUniforms(const FrameUniforms& frame);
  void DrawBatches(const std::vector<Batch>& batches);

  // The lit program and its uniforms; built for smooth and for flat meshes, without fog and with it, as a
  // frame may have none.
  struct LitProgram {
    GlProgram program;
    GLint viewProjection = -1, cameraPosition = -1, toLight = -1, lightColor = -1, skyColor = -1, groundColor = -1,
          fogColor = -1, fogRange = -1;
    bool Build(bool gles, const char* defines, std::string& outError);
  };

  LitProgram lit_[2][2];  // [flat][fog]
  int fog_ = 0;           // the frame's: 1 with fog
  GLuint instanceBuffer_ = 0;
  std::unordered_map<std::uint32_t, GpuMesh> meshes_;
  std::uint32_t nextId_ = 1;
  GpuMesh ropes_;

  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_;
  std::vector<Batch> translucent_;
  std::vector<std::tuple<std::uint64_t, float, std::size_t>> order_;  // batch key, depth, draw
  std::vector<std::pair<float, std::size_t>> depthOrder_;
  std::vector<LitVertex> ropeVertices_;
  std::vector<std::uint32_t> ropeIndices_;
  std::vector<LitVertex> uploadVertices_;
};

}  // namespace tl::render
