#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace tl::render {

/// The outcome of a screenshot asked for with F12.
struct ScreenshotNotice {
  std::string path;
  std::string error;  ///< empty when the file was written
};

/// Draws with OpenGL into a Window (which must outlive it). EndFrame draws the frame and shows it.
class GlRenderer final : public Renderer {
 public:
  /// Null and `outError` if the shaders cannot be built on the window's context.
  static std::unique_ptr<GlRenderer> Create(Window& window, std::string& outError, std::string fontPath = kDefaultFontPath);
  ~GlRenderer() override;

  ScreenSize Size() const override;
  void DestroyMesh(MeshHandle mesh) override;
  TextureHandle CreateTexture(const Image& image) override;
  void DestroyTexture(TextureHandle texture) override;

  /// From now on the frames are antialiased with as many samples (up to the window's multisamples) as the
  /// frame rate allows, chosen from the time frames take; without this call every frame has them all.
  void AdaptSamples();
  /// The samples the last frame was antialiased with (kEdgeSmoothing: one, its edges smoothed by a filter).
  int Samples() const;

  /// Keeps the pixels of the next frame drawn (read before it is shown); take them with TakeCapture.
  void CaptureNextFrame();
  /// The pixels of the frame captured since CaptureNextFrame; false if none was drawn yet.
  bool TakeCapture(Image& outImage);
  /// Set once a frame after F12 was pressed: where the screenshot went, or why it did not.
  std::optional<ScreenshotNotice> TakeScreenshotNotice();
  /// Waits until the GPU has finished every frame drawn so far (for timing).
  void Finish();

  struct Impl;

 protected:
  void Present(const DrawList& list) override;
  MeshHandle StoreMesh(MeshHandle existing, const MeshData& data) override;
  bool OwnsMesh(MeshHandle mesh) const override;

 private:
  GlRenderer(Window& window, std::string fontPath);
  Window& window_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl::render
