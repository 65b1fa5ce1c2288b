/*
 * Stands in for a GPU by storing meshes whole and textures as sizes only, under handles it numbers
 * itself.
 */
#include "platform/render/null_renderer.h"

namespace tl::render {

NullRenderer::NullRenderer(ScreenSize size, std::string fontPath) : Renderer(std::move(fontPath)), size_(size) {}

const MeshData* NullRenderer::Mesh(MeshHandle mesh) const {
  const auto found = meshes_.find(mesh.id);
  return found != meshes_.end() ? &found->second : nullptr;
}

ScreenSize NullRenderer::TextureSize(TextureHandle texture) const {
  const auto found = textures_.find(texture.id);
  return found != textures_.end() ? found->second : ScreenSize{};
}

TextureHandle NullRenderer::CreateTexture(const Image& image) {
  // An empty image gets a default handle and uses up no id.
  if (image.Empty()) return {};
  const TextureHandle handle{nextId_++};
  textures_.emplace(handle.id, ScreenSize{image.width, image.height});
  return handle;
}

MeshHandle NullRenderer::StoreMesh(MeshHandle existing, const MeshData& data) {
  // A known handle keeps its id and has its geometry replaced. Meshes and textures share one
  // counter, so their ids never coincide.
  const MeshHandle handle = existing ? existing : MeshHandle{nextId_++};
  meshes_[handle.id] = data;
  return handle;
}

}  // namespace tl::render
