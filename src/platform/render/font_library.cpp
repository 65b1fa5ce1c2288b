/*
 * Measures text and breaks it into lines through SDL_ttf, or from fixed proportions of the pixel
 * size when no font is at hand. Sizes are first rounded by PixelSize, then Impl::At opens the font
 * for that size on first use and keeps it. Layout finds its breaks by asking LineWidth about
 * growing pieces of the text, and Measure and LineCount work from the lines it returns.
 */
#include "platform/render/font_library.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/font_library_impl.h"

namespace tl::render {
namespace {

// Rough DejaVu Sans proportions, used only when the font file is missing.
constexpr float kEstimatedAdvance = 0.56f;
constexpr float kEstimatedLineHeight = 1.17f;
constexpr float kEstimatedAscent = 0.93f;
// The size opened on construction to find out whether the file works; that font stays in the
// cache.
constexpr int kProbeSize = 32;

// In UTF-8 every byte after the first of a character has the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `at` must be the start of a character inside the text; a two-byte character moves it on by 2.
std::size_t NextCodepoint(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

std::size_t CodepointCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int PixelSize(float size) {
  // Past a screen's height a glyph is no use, and the rasteriser's memory grows with the square of the size.
  constexpr float kLargest = 1024.0f;
  return static_cast<int>(std::lround(std::isfinite(size) ? std::clamp(size, 1.0f, kLargest) : 1.0f));
}

FontLibrary::Impl::Impl(std::string fontPath) : path(std::move(fontPath)) {
  // TTF_Init counts its callers and TTF_Quit ends the font renderer only for the last one, so every library
  // keeps it running for as long as it lives.
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return;
  }
  ttfStarted = true;
  // The message is built after the failed open, while TTF_GetError still describes it. A filled
  // `error` is what makes Loaded() false.
  if (At(kProbeSize) == nullptr) error = "cannot open font \"" + path + "\": " + TTF_GetError();
}

FontLibrary::Impl::~Impl() {
  // Fonts have to be closed while the font renderer still runs, so this comes before TTF_Quit.
  for (auto& [size, font] : fonts) TTF_CloseFont(font);
  if (ttfStarted) TTF_Quit();
}

TTF_Font* FontLibrary::Impl::At(int pixelSize) {
  if (!ttfStarted) return nullptr;
  if (auto found = fonts.find(pixelSize); found != fonts.end()) return found->second;
  if (!fonts.empty() && !Loaded()) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  // Only opened fonts enter the map, so the destructor has no null to close.
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts.emplace(pixelSize, font);
  return font;
}

FontLibrary::FontLibrary(std::string fontPath) : impl_(std::make_unique<Impl>(std::move(fontPath))) {}
FontLibrary::~FontLibrary() = default;

bool FontLibrary::IsLoaded() const { return impl_->Loaded(); }
const std::string& FontLibrary::Error() const { return impl_->error; }
const std::string& FontLibrary::Path() const { return impl_->path; }

float FontLibrary::LineHeight(float size) const {
  const int px = PixelSize(size);
  TTF_Font* font = impl_->At(px);
  return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : px * kEstimatedLineHeight;
}

float FontLibrary::Ascent(float size) const {
  const int px = PixelSize(size);
  TTF_Font* font = impl_->At(px);
  return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : px * kEstimatedAscent;
}

float FontLibrary::LineWidth(std::string_view line, float size) const {
  // The copy supplies the terminating zero that TTF_SizeUTF8 needs and a string_view does not
  // promise.
  std::string text(line);
  std::erase(text, '\n');
  if (text.empty()) return 0;
  const int px = PixelSize(size);
  TTF_Font* font = impl_->At(px);
  int width = 0;
  int height = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
    // Ten characters at 20 pixels are taken as 10 × 20 × 0.56 = 112. Characters are counted rather
    // than bytes, so accented text is not overestimated.
    return static_cast<float>(CodepointCount(text)) * px * kEstimatedAdvance;
  }
  return static_cast<float>(width);
}

std::vector<TextLine> FontLibrary::Layout(std::string_view text, float size, float maxWidth) const {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  auto emit = [&](std::size_t begin, std::size_t end) {
    lines.push_back({begin, end, LineWidth(text.substr(begin, end - begin), size)});
  };
  std::size_t paragraph = 0;
  while (true) {
    std::size_t paragraphEnd = text.find('\n', paragraph);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
    // Throughout the loop [lineBegin, lineEnd) is the line accepted so far and `at` is where the
    // search for the next word goes on.
    std::size_t lineBegin = paragraph;
    std::size_t lineEnd = paragraph;
    std::size_t at = paragraph;
    while (maxWidth > 0 && at < paragraphEnd) {
      std::size_t wordBegin = at;
      while (wordBegin < paragraphEnd && IsSpace(text[wordBegin])) ++wordBegin;
      // Only spaces are left; lineEnd stays behind the last word, so they are not part of the
      // line.
      if (wordBegin == paragraphEnd) break;
      std::size_t wordEnd = wordBegin;
      while (wordEnd < paragraphEnd && !IsSpace(text[wordEnd])) ++wordEnd;
      // Measured from the start of the line, so the spaces between its words count too.
      if (LineWidth(text.substr(lineBegin, wordEnd - lineBegin), size) <= maxWidth) {
        lineEnd = wordEnd;
        at = wordEnd;
      } else if (lineEnd > lineBegin) {
        emit(lineBegin, lineEnd);
        // The word that did not fit opens the next line and is tested again there. If "aa bb" has
        // room for one word, the lines are [0, 2) and [3, 5), without the space.
        lineBegin = lineEnd = at = wordBegin;
      } else {
        // A word wider than the line on its own: take as many characters as fit, at least one.
        std::size_t cut = NextCodepoint(text, wordBegin);
        while (cut < wordEnd) {
          const std::size_t next = NextCodepoint(text, cut);
          if (LineWidth(text.substr(lineBegin, next - lineBegin), size) > maxWidth) break;
          cut = next;
        }
        // A single character wider than the line ends up here; accepting it anyway moves the scan
        // on.
        if (cut == wordEnd) {
          lineEnd = at = wordEnd;
        } else {
          emit(lineBegin, cut);
          // The rest of the word starts a new line and may be cut again.
          lineBegin = lineEnd = at = cut;
        }
      }
    }
    // Runs for an empty paragraph as well, so "a\n" gives two lines, the second one empty.
    emit(lineBegin, maxWidth > 0 ? lineEnd : paragraphEnd);
    if (paragraphEnd == text.size()) break;
    paragraph = paragraphEnd + 1;
  }
  return lines;
}

TextSize FontLibrary::Measure(std::string_view text, float size, float maxWidth) const {
  const std::vector<TextLine> lines = Layout(text, size, maxWidth);
  TextSize result;
  for (const TextLine& line : lines) result.width = std::max(result.width, line.width);
  result.height = static_cast<float>(lines.size()) * LineHeight(size);
  return result;
}

int FontLibrary::LineCount(std::string_view text, float size, float maxWidth) const {
  return static_cast<int>(Layout(text, size, maxWidth).size());
}

}  // namespace tl::render
