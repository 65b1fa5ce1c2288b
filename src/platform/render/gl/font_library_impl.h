#pragma once

// Internal to platform/render: pulls in SDL_ttf. Game code never includes this.

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "platform/render/font_library.h"

namespace tl::render {

/// Font sizes are whole pixels from 1 to 1024; sizes outside are drawn at the nearest of those.
int PixelSize(float size);

struct FontLibrary::Impl {
  std::string path;
  std::string error;
  bool ttfStarted = false;
  std::map<int, TTF_Font*> fonts;

  Impl(std::string fontPath);
  ~Impl();
  /// The font opened at a pixel size (cached); null when the font file cannot be used.
  TTF_Font* At(int pixelSize);
  bool Loaded() const { return error.empty(); }
};

}  // namespace tl::render
