/*
 * Ties component names to their classes and the ".png" ending to the sprite loader, all in one
 * call.
 */
#include "platform/render/register_render_types.h"

#include "platform/data/file_assets.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_environment.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace tl::render {

void RegisterRenderTypes() {
  Registry::Register<MeshRenderer>("MeshRenderer");
  Registry::Register<SpriteRenderer>("SpriteRenderer");
  Registry::Register<BlobShadow>("BlobShadow");
  Registry::Register<RenderEnvironment>("RenderEnvironment");
  // The return type is spelled out so that the loaded sprite is converted to a pointer to the base
  // Asset.
  data::RegisterFileAsset(".png", [](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
    return LoadSprite(file, error);
  });
}

}  // namespace tl::render
