/*
 * Keeps a mesh component listed with the render system while it is enabled, and numbers the
 * changes to its run-time geometry.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_system.h"

namespace tl::render {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color);
}

void MeshRenderer::SetMesh(MeshData data) {
  runTimeMesh_ = std::move(data);
  ++meshVersion_;
}

void MeshRenderer::ClearMesh() {
  runTimeMesh_.reset();
  // Clearing raises the version too, since it changes the geometry as well.
  ++meshVersion_;
}

void MeshRenderer::OnEnable() { RenderSystem::Of(GetRuntime()).Add(*this); }
void MeshRenderer::OnDisable() { RenderSystem::Of(GetRuntime()).Remove(*this); }

}  // namespace tl::render
