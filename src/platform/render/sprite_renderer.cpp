/*
 * Exposes the sprite's fields to data and keeps it listed for drawing while enabled.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/render_system.h"

namespace tl::render {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("round", &SpriteRenderer::round);
}

// The system keeps this object's address until OnDisable removes it.
void SpriteRenderer::OnEnable() { RenderSystem::Of(GetRuntime()).Add(*this); }
void SpriteRenderer::OnDisable() { RenderSystem::Of(GetRuntime()).Remove(*this); }

}  // namespace tl::render
