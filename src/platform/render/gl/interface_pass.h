#pragma once

// Internal to platform/render: the screen-space interface layer (and the vignette under it), painted over
// the 3D in call order, batched while mode, texture and clip stay the same. A rectangle's inside, where its
// shape is solid, is filled plainly; only the band along its edge works out the rounded, feathered shape.

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/font_library.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/text_cache.h"
#include "platform/render/gl/texture_store.h"

namespace tl::render {

class InterfacePass {
 public:
  InterfacePass() = default;
  ~InterfacePass();
  InterfacePass(const InterfacePass&) = delete;
  InterfacePass& operator=(const InterfacePass&) = delete;

  bool Init(bool gles, std::string& outError);
  /// Paints `vignette` (the list's, or 0 where the edge pass painted it), then the list's interface.
  void Draw(const DrawList& list, float vignette, int width, int height, const TextureStore& textures, const FontLibrary& fonts,
            TextCache& text, std::uint64_t frame);

 private:
  struct Vertex {
    float position[2];
    float local[2];
    float uv[2];
    float color[4];
    float border[4];
    float shape[4];
    float softness;
  };
  struct Clip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // What a quad is drawn as, each by a program of its own: a textured shape, a shape in its colour alone, a
  // plain fill (the solid inside of a shape), text and the vignette.
  enum Mode : int { kShape, kPlainShape, kFill, kText, kVignette, kModes };
  struct Batch {
    Mode mode;
    GLuint texture;
    Clip clip;
    std::size_t first;
    std::size_t count;
  };
  // What a quad draws, shared by its four corners.
  struct QuadStyle {
    ScreenRect rect;  // the shape's own rectangle (local coordinates and uv run over it)
    Color color;
    Color border;
    float radius = 0, borderWidth = 0, softness = 0;
    Mode mode = kShape;
    GLuint texture = 0;
  };

  void AddQuad(float x0, float y0, float x1, float y1, const QuadStyle& style);
  /// The quad from (x0, y0) to (x1, y1) around the untextured shape of `style`, its solid inside as fills.
  void AddPlainShape(float x0, float y0, float x1, float y1, const QuadStyle& style);
  void Add(const RectDraw& draw, const TextureStore& textures);
  void Add(const ImageDraw& draw, const TextureStore& textures);
  void Add(const TextDraw& draw, const FontLibrary& fonts, TextCache& text, std::uint64_t frame);
  void AddVignette(float strength, int width, int height, const TextureStore& textures);

  struct ModeProgram {
    GlProgram program;
    GLint screenSize = -1, texture = -1;
  };

  ModeProgram programs_[kModes];
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Clip> clips_;
};

}  // namespace tl::render
