#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tl::render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TextSize {
  float width = 0;
  float height = 0;
};

/// One laid-out line: the bytes [begin, end) of the text (without the line break or the spaces where it
/// wrapped) and its width in pixels.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
};

/// Measures and lays out UTF-8 text in one font at any pixel size. Needs no window or GPU, so headless runs
/// lay text out exactly like the window does. If the font cannot be opened every call still answers, with
/// an estimate from the font size, and Error() says why.
class FontLibrary {
 public:
  explicit FontLibrary(std::string fontPath = kDefaultFontPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool IsLoaded() const;
  /// Why the font is not loaded; empty when it is.
  const std::string& Error() const;
  const std::string& Path() const;

  /// Distance between baselines of two lines, pixels.
  float LineHeight(float size) const;
  /// Height of the tallest glyph above the baseline, pixels.
  float Ascent(float size) const;
  /// Width of one line (a line break inside counts as nothing), pixels.
  float LineWidth(std::string_view line, float size) const;

  /// Breaks `text` at its line breaks and, when maxWidth > 0, at spaces so that each line fits maxWidth;
  /// a word wider than maxWidth is broken between characters. Empty text has no lines.
  std::vector<TextLine> Layout(std::string_view text, float size, float maxWidth = 0) const;
  /// Size of the laid-out block: the widest line by the line count times the line height.
  TextSize Measure(std::string_view text, float size, float maxWidth = 0) const;
  int LineCount(std::string_view text, float size, float maxWidth = 0) const;

  struct Impl;
  /// The renderer's access to the loaded font (the type is only defined for the renderer's own sources).
  Impl& Internals() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl::render
