#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/font_library.h"
#include "platform/render/image.h"

namespace tl::render {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

/// The draw API. A frame is BeginFrame (camera, clear colour, lights), any number of draw calls in any
/// order, then EndFrame, which hands the frame's draw list to the backend. 3D draws are sorted by the
/// backend; interface draws are painted over the 3D in call order. Resources (meshes, textures) live until
/// destroyed or until the renderer goes.
class Renderer {
 public:
  explicit Renderer(std::string fontPath = kDefaultFontPath);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // ---- the frame ----
  void BeginFrame(const FrameSetup& setup);
  void DrawMesh(const MeshDraw& draw) { list_.meshes.push_back(draw); }
  void DrawSprite(const SpriteDraw& draw) { list_.sprites.push_back(draw); }
  void DrawRope(std::span<const Vec3> points, float radius, Color color) { list_.AddRope(points, radius, color); }
  void DrawParticle(const ParticleDraw& draw) { list_.particles.push_back(draw); }
  void DrawShadow(const ShadowDraw& draw) { list_.shadows.push_back(draw); }
  void DrawRect(const RectDraw& draw) { list_.interface.emplace_back(draw); }
  void DrawImage(const ImageDraw& draw) { list_.interface.emplace_back(draw); }
  void DrawText(TextDraw draw) { list_.interface.emplace_back(std::move(draw)); }
  void PushClip(ScreenRect rect) { list_.interface.emplace_back(ClipPush{rect}); }
  void PopClip() { list_.interface.emplace_back(ClipPop{}); }
  void EndFrame();
  /// The frame being built (after BeginFrame) or the last one drawn (after EndFrame).
  const DrawList& CurrentList() const { return list_; }
  /// The frame being built, for layers that append many draws at once (the interface).
  DrawList& FrameList() { return list_; }

  // ---- resources ----
  /// The built-in mesh of a kind, made on first use.
  MeshHandle PrimitiveMesh(Primitive kind);
  /// A mesh from run-time geometry; an empty handle if the data is unusable (indices out of range,
  /// a count that is not a multiple of 3, normals or colours not matching the positions).
  MeshHandle CreateMesh(const MeshData& data, std::string* outError = nullptr);
  /// Replaces a mesh's geometry; false (and the mesh unchanged) for bad data or an unknown handle.
  bool UpdateMesh(MeshHandle mesh, const MeshData& data, std::string* outError = nullptr);
  virtual void DestroyMesh(MeshHandle mesh) = 0;
  /// A texture from RGBA pixels; an empty handle for an empty image.
  virtual TextureHandle CreateTexture(const Image& image) = 0;
  /// A texture from a PNG file; an empty handle (and `outError`) if it cannot be read.
  TextureHandle LoadTexture(const std::string& path, std::string& outError);
  virtual void DestroyTexture(TextureHandle texture) = 0;

  /// The drawable size in pixels; the interface layer's coordinates run over it.
  virtual ScreenSize Size() const = 0;
  /// Text measuring and layout with the renderer's font.
  const FontLibrary& Fonts() const { return fonts_; }

 protected:
  /// Draws a finished frame.
  virtual void Present(const DrawList& list) = 0;
  /// Stores checked geometry (normals filled in) under a new handle, or replaces an existing one.
  virtual MeshHandle StoreMesh(MeshHandle existing, const MeshData& data) = 0;
  virtual bool OwnsMesh(MeshHandle mesh) const = 0;

 private:
  FontLibrary fonts_;
  DrawList list_;
  MeshHandle CheckAndStore(MeshHandle existing, const MeshData& data, std::string* outError);

  bool inFrame_ = false;
  std::array<MeshHandle, 5> primitives_{};
};

/// Whether mesh data can be drawn: indices in range and in triples, normals and colours empty or one per
/// position. On failure `outWhy` says what is wrong.
bool ValidateMeshData(const MeshData& data, std::string& outWhy);

}  // namespace tl::render
