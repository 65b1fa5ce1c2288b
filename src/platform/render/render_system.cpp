/*
 * Turns the registered components, ropes and overlays into one frame of draw calls on the attached
 * renderer. Draw runs it all: it matches the screen size, begins the frame with the camera and
 * environment, queues the scene, calls the overlays and ends the frame. Components are held as raw
 * pointers, so they must leave the lists before they die. Mesh uploads are remembered on the
 * MeshRenderer and textures in textures_; both belong to one renderer, so SetRenderer drops them.
 */
#include "platform/render/render_system.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_environment.h"
#include "platform/render/sprite_renderer.h"

namespace tl::render {

namespace {

CameraView ViewThrough(const Camera& camera) {
  const Transform& transform = camera.GetTransform();
  CameraView view;
  view.position = transform.Position();
  view.rotation = transform.Rotation();
  view.verticalFov = camera.fieldOfView;
  view.nearClip = camera.nearClipPlane;
  view.farClip = camera.farClipPlane;
  return view;
}

}  // namespace

RenderSystem& RenderSystem::Of(Runtime& runtime) { return runtime.System<RenderSystem>(); }

void RenderSystem::SetRenderer(Renderer* renderer) {
  // Attaching the same renderer again keeps the uploads; going on would forget live handles
  // without destroying them.
  if (renderer == renderer_) return;
  renderer_ = renderer;
  textures_.clear();
  for (MeshRenderer* mesh : meshes_) {
    mesh->uploaded_ = {};
    mesh->uploadedTo_ = nullptr;
  }
}

CameraView RenderSystem::CurrentCamera() const {
  if (cameraProvider_) {
    if (std::optional<CameraView> camera = cameraProvider_()) return *camera;
  }
  if (const CameraSystem* cameras = runtime_.FindSystem<CameraSystem>()) {
    if (const Camera* main = cameras->MainCamera()) return ViewThrough(*main);
  }
  return camera_;
}

FrameSetup RenderSystem::CurrentSetup() const {
  FrameSetup setup;
  // Only the environment registered first counts. The camera is set after Apply, so an environment
  // cannot replace it.
  if (!environments_.empty()) environments_.front()->Apply(setup);
  setup.camera = CurrentCamera();
  return setup;
}

int RenderSystem::AddOverlay(Overlay overlay) {
  overlays_.emplace_back(nextOverlayId_, std::move(overlay));
  return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::AddRope(const Component& owner, std::function<RopeShape()> shape, Color color) {
  // Keeps at most one rope per owner: registering again replaces the old one.
  RemoveRope(owner);
  ropes_.push_back({&owner, std::move(shape), color});
}

void RenderSystem::RemoveRope(const Component& owner) {
  std::erase_if(ropes_, [&owner](const Rope& rope) { return rope.owner == &owner; });
}

void RenderSystem::Remove(MeshRenderer& mesh) {
  // Destroys the upload only on the renderer that made it. Clearing the fields makes MeshFor
  // upload afresh if the mesh is enabled again.
  if (mesh.uploaded_ && mesh.uploadedTo_ == renderer_ && renderer_ != nullptr) renderer_->DestroyMesh(mesh.uploaded_);
  mesh.uploaded_ = {};
  mesh.uploadedTo_ = nullptr;
  std::erase(meshes_, &mesh);
}

MeshHandle RenderSystem::MeshFor(MeshRenderer& mesh, Renderer& renderer) {
  if (!mesh.runTimeMesh_) return renderer.PrimitiveMesh(mesh.mesh);
  // A failed upload is remembered too: its empty handle comes back here, without a retry or
  // another warning, until meshVersion_ changes.
  if (mesh.uploadedTo_ == &renderer && mesh.uploadedVersion_ == mesh.meshVersion_) return mesh.uploaded_;
  std::string why;
  const bool updated = mesh.uploadedTo_ == &renderer && mesh.uploaded_ && renderer.UpdateMesh(mesh.uploaded_, *mesh.runTimeMesh_, &why);
  if (!updated) {
    // A refused update leaves the old mesh alive, so it goes before its handle is overwritten.
    if (mesh.uploadedTo_ == &renderer && mesh.uploaded_) renderer.DestroyMesh(mesh.uploaded_);
    mesh.uploaded_ = renderer.CreateMesh(*mesh.runTimeMesh_, &why);
  }
  if (!mesh.uploaded_) log::Warning("Mesh of \"" + mesh.Object().Name() + "\" cannot be drawn: " + why);
  mesh.uploadedTo_ = &renderer;
  mesh.uploadedVersion_ = mesh.meshVersion_;
  return mesh.uploaded_;
}

TextureHandle RenderSystem::Texture(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || renderer_ == nullptr) return {};
  if (auto found = textures_.find(sprite.get()); found != textures_.end()) return found->second.second;
  const TextureHandle texture = renderer_->CreateTexture(sprite->Pixels());
  // The key is a bare address. Holding the sprite beside it keeps that address from being reused
  // by another sprite, which would then get the wrong texture.
  textures_.emplace(sprite.get(), std::pair{sprite, texture});
  return texture;
}

void RenderSystem::AddSceneDraws(Renderer& renderer) {
  for (MeshRenderer* mesh : meshes_) {
    const MeshHandle handle = MeshFor(*mesh, renderer);
    if (handle) renderer.DrawMesh({handle, mesh->GetTransform().LocalToWorld(), mesh->color});
  }
  for (SpriteRenderer* sprite : sprites_) {
    const Transform& transform = sprite->GetTransform();
    // A mirrored object has a negative scale, so its sign is dropped: width 1.5 at scale -2 gives
    // 3.
    const Vec3 scale = transform.LossyScale();
    renderer.DrawSprite({.position = transform.Position(),
                         .size = {sprite->size.x * std::abs(scale.x), sprite->size.y * std::abs(scale.y)},
                         .color = sprite->color,
                         .texture = Texture(sprite->sprite),
                         .round = sprite->round,
                         .rotation = 0.0f});
  }
  for (BlobShadow* shadow : shadows_) {
    const Transform& transform = shadow->GetTransform();
    if (auto draw = shadow->ShadowFor(transform.Position(), transform.Forward())) renderer.DrawShadow(*draw);
  }
  for (const Rope& rope : ropes_) {
    // The points are a span, so the memory behind them must outlive the call to shape().
    const RopeShape shape = rope.shape();
    if (!shape.points.empty()) renderer.DrawRope(shape.points, shape.radius, rope.color);
  }
}

void RenderSystem::Draw() {
  if (renderer_ == nullptr) return;
  Renderer& renderer = *renderer_;
  // Cameras turn screen points into rays with the screen size; keep it that of what is drawn.
  const ScreenSize size = renderer.Size();
  if (size.width != app::ScreenWidth() || size.height != app::ScreenHeight()) app::SetScreenSize(size.width, size.height);
  renderer.BeginFrame(CurrentSetup());
  AddSceneDraws(renderer);
  // The list is iterated in place, so an overlay must not add or remove overlays while it draws.
  for (auto& [id, overlay] : overlays_) overlay(renderer);
  renderer.EndFrame();
}

}  // namespace tl::render
