/*
 * Renders lines of text to textures on demand and hands the same texture back while it stays
 * cached. Each Get stamps the line with the caller's frame number, and Evict compares those stamps
 * to decide what to free.
 */
#include "platform/render/gl/text_cache.h"

#include <SDL.h>

#include "platform/render/gl/font_library_impl.h"
#include "platform/render/gl/texture_store.h"

namespace tl::render {

TextCache::~TextCache() {
  for (auto& [key, line] : lines_) glDeleteTextures(1, &line.texture);
}

const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize, std::uint64_t frame) {
  if (text.empty()) return nullptr;
  // The separator keeps size and text apart: without it, size 1 with "23" and size 12 with "3"
  // would share a key.
  key_.assign(std::to_string(pixelSize));
  key_.push_back('\x1f');
  key_.append(text);
  if (auto found = lines_.find(key_); found != lines_.end()) {
    found->second.lastUsed = frame;
    return &found->second;
  }
  TTF_Font* font = fonts_.Internals().At(pixelSize);
  if (font == nullptr) return nullptr;
  const std::string line(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return nullptr;
  Line entry;
  entry.width = rgba->w;
  entry.height = rgba->h;
  entry.lastUsed = frame;
  // Surface rows may be padded, so GL is told their real length in pixels; the reset keeps later
  // uploads unaffected.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  entry.texture = TextureStore::Upload(rgba->w, rgba->h, rgba->pixels, false);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  return &lines_.emplace(key_, entry).first->second;
}

void TextCache::Evict(std::uint64_t frame, std::uint64_t unusedFrames) {
  std::erase_if(lines_, [&](auto& item) {
    // With `unusedFrames` 60, a line last used in frame 100 survives frame 160 and goes in 161.
    // The subtraction is unsigned, so `frame` must not run behind the stamps.
    if (frame - item.second.lastUsed <= unusedFrames) return false;
    glDeleteTextures(1, &item.second.texture);
    return true;
  });
}

}  // namespace tl::render
