/*
 * Collects a frame's draws in one list and passes it to the backend's Present, and checks geometry
 * before the backend stores it. CreateMesh and UpdateMesh share CheckAndStore, which validates,
 * fills in missing normals and calls StoreMesh. Built-in meshes go to StoreMesh directly.
 */
#include "platform/render/renderer.h"

#include "platform/render/mesh_builder.h"

namespace tl::render {

// Stops at the first fault found. With 4 positions, index 3 passes and index 4 is refused; 7
// indices fail before any is looked at. Data with no vertices and no indices passes.
bool ValidateMeshData(const MeshData& data, std::string& outWhy) {
  if (data.indices.size() % 3 != 0) {
    outWhy = "index count " + std::to_string(data.indices.size()) + " is not a multiple of 3";
    return false;
  }
  if (!data.normals.empty() && data.normals.size() != data.positions.size()) {
    outWhy = "normal count does not match the vertex count";
    return false;
  }
  if (!data.colors.empty() && data.colors.size() != data.positions.size()) {
    outWhy = "colour count does not match the vertex count";
    return false;
  }
  for (std::uint32_t index : data.indices) {
    if (index >= data.positions.size()) {
      outWhy = "index " + std::to_string(index) + " is past the last vertex";
      return false;
    }
  }
  return true;
}

Renderer::Renderer(std::string fontPath) : fonts_(std::move(fontPath)) {}
Renderer::~Renderer() = default;

void Renderer::BeginFrame(const FrameSetup& setup) {
  list_.Clear();
  list_.setup = setup;
  inFrame_ = true;
}

void Renderer::EndFrame() {
  inFrame_ = false;
  Present(list_);
}

MeshHandle Renderer::PrimitiveMesh(Primitive kind) {
  const auto index = static_cast<std::size_t>(kind);
  if (index >= primitives_.size()) return PrimitiveMesh(Primitive::Box);  // a number from data past the last kind
  MeshHandle& slot = primitives_[index];
  // This skips CheckAndStore, so MakePrimitive has to supply valid geometry with its normals.
  if (!slot) slot = StoreMesh(MeshHandle{}, MakePrimitive(kind));
  return slot;
}

MeshHandle Renderer::CheckAndStore(MeshHandle existing, const MeshData& data, std::string* outError) {
  std::string why;
  // Validation comes first, so normals are computed only from indices known to be in range. The
  // data is copied only when it has no normals.
  if (!ValidateMeshData(data, why)) {
    if (outError != nullptr) *outError = why;
    return {};
  }
  if (!data.normals.empty()) return StoreMesh(existing, data);
  MeshData withNormals = data;
  ComputeSmoothNormals(withNormals);
  return StoreMesh(existing, withNormals);
}

MeshHandle Renderer::CreateMesh(const MeshData& data, std::string* outError) { return CheckAndStore(MeshHandle{}, data, outError); }

bool Renderer::UpdateMesh(MeshHandle mesh, const MeshData& data, std::string* outError) {
  // CheckAndStore takes an empty handle as a request for a new mesh, so an unknown one must be
  // stopped here.
  if (!OwnsMesh(mesh)) {
    if (outError != nullptr) *outError = "unknown mesh";
    return false;
  }
  return static_cast<bool>(CheckAndStore(mesh, data, outError));
}

TextureHandle Renderer::LoadTexture(const std::string& path, std::string& outError) {
  Image image;
  if (!LoadImageFile(path, image, outError)) return {};
  return CreateTexture(image);
}

}  // namespace tl::render
