#pragma once
// A label's text broken into lines and styled pieces, in pixels, ready to be placed in its box. Measuring
// text is the costly part of drawing an interface, so a label keeps its layout until what it was laid out
// from (the text, its colour and size, the wrapping width, the font) changes.
#include <string>
#include <vector>

#include "platform/render/render_math.h"

namespace tl::render {
class FontLibrary;
}

namespace tl::ui {

struct LaidPiece {
  std::string text;
  float size = 0;  ///< pixels
  render::Color color;
  float width = 0;  ///< pixels
  float drop = 0;   ///< from the line's top to the piece's top: pieces share the line's baseline
};

struct LaidLine {
  std::vector<LaidPiece> pieces;
  float width = 0, height = 0;  ///< pixels; a line is as tall as its largest piece
};

/// What a layout was made from.
struct LayoutSource {
  std::string text;
  render::Color color;
  float size = 0;       ///< the base size in pixels
  float scale = 1;      ///< pixels per canvas unit, for sizes written in the markup
  float wrapWidth = 0;  ///< 0: no wrapping
  float fitWidth = 0;   ///< 0: any width; else a wider line is drawn smaller, all its pieces alike, this wide
  bool richText = false;
  const render::FontLibrary* fonts = nullptr;
  friend bool operator==(const LayoutSource&, const LayoutSource&) = default;
};

struct TextLayout {
  LayoutSource source;
  std::vector<LaidLine> lines;
  float height = 0;  ///< of all lines
  bool made = false;
};

/// Lays `source` out into `layout`, unless `layout` was made from the same source.
void LayOut(const LayoutSource& source, TextLayout& layout);

}  // namespace tl::ui
