#pragma once

namespace tl::render {

/// Registers the renderer's components (MeshRenderer, SpriteRenderer, BlobShadow, RenderEnvironment) for
/// scene data and calls by name.
void RegisterRenderTypes();

}  // namespace tl::render
