#include "platform/render/register_render_types.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_environment.h"
#include "platform/render/sprite_renderer.h"

namespace tl::render {

void RegisterRenderTypes() {
  Registry::Register<MeshRenderer>("MeshRenderer");
  Registry::Register<SpriteRenderer>("SpriteRenderer");
  Registry::Register<BlobShadow>("BlobShadow");
  Registry::Register<RenderEnvironment>("RenderEnvironment");
}

}  // namespace tl::render
