#pragma once

// Internal to platform/render: the full-screen pass that copies a picture drawn with one sample into the
// framebuffer bound, its stair-stepped edges smoothed by a filter: antialiasing for less than four samples
// cost where samples are dear (a software rasteriser pays for each of them). It paints the vignette on the
// way, which saves the interface a pass over the whole screen.

#include <string>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_program.h"

namespace tl::render {

class EdgePass {
 public:
  EdgePass() = default;
  ~EdgePass();
  EdgePass(const EdgePass&) = delete;
  EdgePass& operator=(const EdgePass&) = delete;

  bool Init(bool gles, std::string& outError);
  /// Covers the bound framebuffer's `width` × `height` pixels with `picture` (a texture of that size),
  /// darkened towards the corners by `vignette` (0 none, 1 the most; a value beyond is taken as the nearer).
  void Draw(GLuint picture, int width, int height, float vignette) const;

 private:
  GlProgram program_;
  GLint picture_ = -1, texel_ = -1, vignette_ = -1;
  GLuint vao_ = 0;  ///< without attributes: the core profile draws nothing without one bound
};

}  // namespace tl::render
