#pragma once
// Turns the open scenes' canvases into the draw list's interface layer: images, labels (with their markup)
// and buttons' tints, in drawing order (canvases by sort order, then depth first).
#include <functional>
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace tl {
class Runtime;
}

namespace tl::ui {

/// Gives the texture for an image's sprite (none: draw the colour alone).
using SpriteResolver = std::function<render::TextureHandle(const std::shared_ptr<render::Sprite>& sprite)>;

void AppendInterface(Runtime& runtime, render::DrawList& list, const SpriteResolver& sprites = {});

}  // namespace tl::ui
