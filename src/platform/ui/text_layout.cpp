#include "platform/ui/text_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/render/font_library.h"
#include "platform/ui/markup.h"

namespace tl::ui {

void LayOut(const LayoutSource& source, TextLayout& layout) {
  if (layout.made && layout.source == source) return;
  layout.source = source;
  layout.lines.clear();
  layout.height = 0;
  layout.made = true;
  const render::FontLibrary& fonts = *source.fonts;
  const float baseSize = source.size;
  std::vector<TextRun> runs = source.richText ? ParseMarkup(source.text, source.color, baseSize)
                                              : std::vector<TextRun>{{source.text, source.color, baseSize}};
  for (TextRun& run : runs)
    if (run.size != baseSize) run.size *= source.scale;  // sizes from markup are canvas units too
  std::string plain;
  std::vector<size_t> runStart;
  for (const TextRun& run : runs) {
    runStart.push_back(plain.size());
    plain += run.text;
  }
  for (const render::TextLine& line : fonts.Layout(plain, baseSize, source.wrapWidth)) {
    LaidLine laid;
    float ascent = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
      const size_t begin = std::max(line.begin, runStart[r]);
      const size_t end = std::min(line.end, runStart[r] + runs[r].text.size());
      if (begin >= end) continue;
      const std::string_view piece = std::string_view(plain).substr(begin, end - begin);
      const float width = fonts.LineWidth(piece, runs[r].size);
      laid.pieces.push_back({std::string(piece), runs[r].size, runs[r].color, width, 0});
      laid.width += width;
      ascent = std::max(ascent, fonts.Ascent(runs[r].size));
      laid.height = std::max(laid.height, fonts.LineHeight(runs[r].size));
    }
    for (LaidPiece& piece : laid.pieces) piece.drop = ascent - fonts.Ascent(piece.size);
    if (laid.pieces.empty()) laid.height = fonts.LineHeight(baseSize);
    layout.height += laid.height;
    layout.lines.push_back(std::move(laid));
  }
}

}  // namespace tl::ui
