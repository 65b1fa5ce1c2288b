#pragma once

// Internal to platform/render: lines of text rendered by SDL_ttf into textures, kept while they are used.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/font_library.h"
#include "platform/render/gl/gl.h"

namespace tl::render {

class TextCache {
 public:
  struct Line {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  explicit TextCache(const FontLibrary& fonts) : fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of one line (white glyphs, coverage in alpha) at a pixel size, rendered on first use;
  /// null for empty text or when the font cannot render it.
  const Line* Get(std::string_view text, int pixelSize, std::uint64_t frame);
  /// Frees the lines not used in the last `unusedFrames` frames.
  void Evict(std::uint64_t frame, std::uint64_t unusedFrames);
  std::size_t Size() const { return lines_.size(); }

 private:
  const FontLibrary& fonts_;
  std::unordered_map<std::string, Line> lines_;
  std::string key_;
};

}  // namespace tl::render
