#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace tl {
class Component;
class Runtime;
}

namespace tl::render {

class BlobShadow;
class MeshRenderer;
class RenderEnvironment;
class SpriteRenderer;

/// Draws the scene each frame, after LateUpdate (so the camera brain has blended): it begins a frame with
/// the camera and the scene's environment, adds a draw for every enabled renderer component on an active
/// object, lets the overlays (the interface) add theirs, and ends the frame. It keeps the application's
/// screen size that of the renderer, for the cameras' screen-point rays. Drawing happens only while the
/// runtime draws (Runtime::SetDrawing) and a renderer is attached; a NullRenderer makes the same decisions
/// headless, for tests.
class RenderSystem final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 900;
  using CameraProvider = std::function<std::optional<CameraView>()>;
  using Overlay = std::function<void(Renderer&)>;

  explicit RenderSystem(Runtime& runtime) : runtime_(runtime) {}
  static RenderSystem& Of(Runtime& runtime);

  /// Attaches the renderer frames are drawn with (not owned; null: draw nothing). Detach it before it goes.
  /// Meshes and textures made on the previous renderer are forgotten, not destroyed.
  void SetRenderer(Renderer* renderer);

  /// The frame is drawn through, in this order of preference: the provider's camera (tools, tests), the
  /// main Camera of the scene (placed by the camera brain), the fixed camera set here.
  void SetCamera(const CameraView& camera) { camera_ = camera; }
  void SetCameraProvider(CameraProvider provider) { cameraProvider_ = std::move(provider); }
  /// The camera the next frame will be drawn with.
  CameraView CurrentCamera() const;

  /// Drawn after the scene, in the order added (screen-space layers: the interface). Returns an id for removal.
  int AddOverlay(Overlay overlay);
  void RemoveOverlay(int id);

  /// The texture of a sprite on the attached renderer, made on first use; none without a renderer or sprite.
  TextureHandle Texture(const std::shared_ptr<Sprite>& sprite);

  /// The frame setup from the camera and the scene's environment.
  FrameSetup CurrentSetup() const;

  void Draw() override;

  // Registration by the renderer components as they are enabled and disabled.
  void Add(MeshRenderer& mesh) { meshes_.push_back(&mesh); }
  void Remove(MeshRenderer& mesh);
  void Add(SpriteRenderer& sprite) { sprites_.push_back(&sprite); }
  void Remove(SpriteRenderer& sprite) { std::erase(sprites_, &sprite); }
  void Add(BlobShadow& shadow) { shadows_.push_back(&shadow); }
  void Remove(BlobShadow& shadow) { std::erase(shadows_, &shadow); }
  void Add(RenderEnvironment& environment) { environments_.push_back(&environment); }
  void Remove(RenderEnvironment& environment) { std::erase(environments_, &environment); }

  /// A rope as it is drawn this frame: a tube through its points (none: not drawn).
  struct RopeShape {
    std::span<const Vec3> points;
    float radius = 0.05f;
  };
  /// A rope drawn every frame after the renderer components, its shape asked for each frame, in a colour
  /// given when it registers. `owner` registers as it is enabled and leaves (RemoveRope) as it is disabled.
  void AddRope(const Component& owner, std::function<RopeShape()> shape, Color color);
  void RemoveRope(const Component& owner);

 private:
  void AddSceneDraws(Renderer& renderer);
  MeshHandle MeshFor(MeshRenderer& mesh, Renderer& renderer);

  Runtime& runtime_;
  Renderer* renderer_ = nullptr;
  CameraView camera_{};
  CameraProvider cameraProvider_;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlayId_ = 1;
  std::vector<MeshRenderer*> meshes_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<BlobShadow*> shadows_;
  std::vector<RenderEnvironment*> environments_;
  struct Rope {
    const Component* owner;
    std::function<RopeShape()> shape;
    Color color;
  };
  std::vector<Rope> ropes_;
  /// Each sprite drawn on the attached renderer, held while its texture is.
  std::unordered_map<const Sprite*, std::pair<std::shared_ptr<Sprite>, TextureHandle>> textures_;
};

}  // namespace tl::render
