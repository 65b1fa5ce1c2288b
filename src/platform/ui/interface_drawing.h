#pragma once
// Turns the open scenes' canvases into the draw list's interface layer: images, labels (with their markup)
// and buttons' tints, in drawing order (canvases by sort order, then depth first).
#include <functional>
#include <string>

#include "platform/render/draw_list.h"

namespace tl {
class Runtime;
}

namespace tl::ui {

/// Gives the texture for an image's sprite path (none: draw the colour alone).
using SpriteResolver = std::function<render::TextureHandle(const std::string& sprite)>;

void AppendInterface(Runtime& runtime, render::DrawList& list, const SpriteResolver& sprites = {});

}  // namespace tl::ui
