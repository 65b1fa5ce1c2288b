/*
 * Breaks a label's text into lines of styled pieces and measures them in pixels. LayOut parses the
 * markup into runs, shrinks them if a fit width is set, and joins their text so that the font
 * library can break it as one string. Each line is then cut back into pieces by byte offsets. The
 * result stays in the caller's TextLayout and is reused while the source compares equal.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/render/font_library.h"
#include "platform/ui/markup.h"

namespace tl::ui {

namespace {

float RunsWidth(const render::FontLibrary& fonts, const std::vector<TextRun>& runs) {
  float total = 0.0f;
  for (const TextRun& run : runs) total += fonts.LineWidth(run.text, run.size);
  return total;
}

/// Scales every run (and `ioBaseSize`) down alike so that the runs, laid side by side, are at most `width` wide.
/// Fonts come in whole pixel sizes, so the proportional guess can still be a little wide: then the base size
/// steps down a pixel at a time.
void ShrinkToWidth(const render::FontLibrary& fonts, std::vector<TextRun>& ioRuns, float width, float& ioBaseSize) {
  constexpr int kMaxPixelSteps = 8;
  const float total = RunsWidth(fonts, ioRuns);
  if (total <= width || width <= 0.0f || ioBaseSize <= 0.0f) return;
  // Each step scales from these original sizes, so the factors do not compound.
  const std::vector<TextRun> asked = ioRuns;
  float factor = width / total;
  for (int step = 0; step <= kMaxPixelSteps; ++step) {
    for (size_t r = 0; r < ioRuns.size(); ++r) ioRuns[r].size = asked[r].size * factor;
    if (RunsWidth(fonts, ioRuns) <= width) break;
    const float base = ioBaseSize * factor;
    if (base <= 1.0f) break;
    // Takes one pixel off the base size: at a width of 300 for a total of 400, a base of 40
    // becomes 30, then 29 if the runs are still too wide.
    factor *= (base - 1.0f) / base;
  }
  ioBaseSize *= factor;
}

}  // namespace

void LayOut(const LayoutSource& source, TextLayout& layout) {
  if (layout.made && layout.source == source) return;
  layout.source = source;
  layout.lines.clear();
  layout.height = 0;
  layout.made = true;
  const render::FontLibrary& fonts = *source.fonts;
  float baseSize = source.size;
  std::vector<TextRun> runs = source.richText ? ParseMarkup(source.text, source.color, baseSize)
                                              : std::vector<TextRun>{{source.text, source.color, baseSize}};
  for (TextRun& run : runs)
    if (run.size != baseSize) run.size *= source.scale;  // sizes from markup are canvas units too
  if (source.fitWidth > 0.0f) ShrinkToWidth(fonts, runs, source.fitWidth, baseSize);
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
      // A piece is the overlap of line and run: a line over bytes 5 to 12 and a run over 8 to 18
      // share 8 to 12.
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
    // This waits until the line's largest ascent is known: with ascents of 30 and 20, the smaller
    // piece drops by 10.
    for (LaidPiece& piece : laid.pieces) piece.drop = ascent - fonts.Ascent(piece.size);
    // A blank line has no piece to take a height from, so it gets the base font's.
    if (laid.pieces.empty()) laid.height = fonts.LineHeight(baseSize);
    layout.height += laid.height;
    layout.lines.push_back(std::move(laid));
  }
}

}  // namespace tl::ui
