#pragma once

#include <map>

#include "platform/render/renderer.h"

namespace tl::render {

/// The renderer for headless runs: draws nothing, keeps everything it was given so tests can check what
/// would have been drawn. After EndFrame, CurrentList() is the frame it was handed.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(ScreenSize size = {540, 960}, std::string fontPath = kDefaultFontPath);

  ScreenSize Size() const override { return size_; }
  void SetSize(ScreenSize size) { size_ = size; }

  int FramesPresented() const { return framesPresented_; }
  /// The stored geometry of a live mesh (normals filled in), or null.
  const MeshData* Mesh(MeshHandle mesh) const;
  std::size_t MeshCount() const { return meshes_.size(); }
  /// The size of a live texture, or an empty size.
  ScreenSize TextureSize(TextureHandle texture) const;

  void DestroyMesh(MeshHandle mesh) override { meshes_.erase(mesh.id); }
  TextureHandle CreateTexture(const Image& image) override;
  void DestroyTexture(TextureHandle texture) override { textures_.erase(texture.id); }

 protected:
  void Present(const DrawList&) override { ++framesPresented_; }
  MeshHandle StoreMesh(MeshHandle existing, const MeshData& data) override;
  bool OwnsMesh(MeshHandle mesh) const override { return meshes_.contains(mesh.id); }

 private:
  ScreenSize size_;
  int framesPresented_ = 0;
  std::uint32_t nextId_ = 1;
  std::map<std::uint32_t, MeshData> meshes_;
  std::map<std::uint32_t, ScreenSize> textures_;
};

}  // namespace tl::render
