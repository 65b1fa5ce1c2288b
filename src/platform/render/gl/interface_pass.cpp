/*
 * Turns the interface draws into quads and paints them in call order. Draw walks the list once:
 * the Add overloads reduce each item to AddQuad calls, which append vertices to one array and
 * group them into batches of equal mode, texture and clip. Only then is the array uploaded and
 * each batch drawn. `clips_` holds the clip rectangles in force during the walk, and a quad takes
 * the innermost one at the moment it is added. Init must have succeeded first, and blending is
 * used as the caller left it.
 */
#include "platform/render/gl/interface_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/gl/font_library_impl.h"
#include "platform/render/gl/shaders.h"

namespace tl::render {
namespace {

constexpr float kEdgeMargin = 2.0f;  // pixels around a shape for its antialiased edge

// With a buffer bound, OpenGL reads the pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Two clips that are off are equal whatever their rectangles hold.
bool SameClip(const auto& a, const auto& b) {
  return a.on == b.on && (!a.on || (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1));
}

}  // namespace

InterfacePass::~InterfacePass() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

bool InterfacePass::Init(bool gles, std::string& outError) {
  // Draw picks a program by a batch's mode, so this order has to match the values of the mode
  // constants.
  const char* const defines[kModes] = {"", "#define TOWLINE_PLAIN\n", "#define TOWLINE_FILL\n", "#define TOWLINE_TEXT\n",
                                       "#define TOWLINE_VIGNETTE\n"};
  for (int mode = 0; mode < kModes; ++mode) {
    ModeProgram& p = programs_[mode];
    if (!p.program.Build("interface", shaders::kInterfaceVertex, shaders::kInterfaceFragment, gles, outError, defines[mode])) {
      return false;
    }
    p.screenSize = p.program.Uniform("uScreenSize");
    p.texture = p.program.Uniform("uTexture");
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so both are
  // bound before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, local));
  attribute(2, 2, offsetof(Vertex, uv));
  attribute(3, 4, offsetof(Vertex, color));
  attribute(4, 4, offsetof(Vertex, border));
  attribute(5, 4, offsetof(Vertex, shape));
  attribute(6, 1, offsetof(Vertex, softness));
  glBindVertexArray(0);
  return true;
}

// The corners say which area is painted, `s.rect` which shape it belongs to. The two may differ: a
// quad covering part of a shape shows just that part, because its vertices carry positions
// relative to the whole shape.
void InterfacePass::AddQuad(float x0, float y0, float x1, float y1, const QuadStyle& s) {
  // Written with negations so that NaN corners are dropped as well.
  if (!(x1 > x0) || !(y1 > y0)) return;
  const Clip clip = clips_.empty() ? Clip{} : clips_.back();
  if (clip.on && (clip.x1 <= clip.x0 || clip.y1 <= clip.y0)) return;  // clipped away entirely
  // Only the last batch may grow; joining an earlier one would paint this quad beneath what came
  // between.
  if (batches_.empty() || batches_.back().mode != s.mode || batches_.back().texture != s.texture ||
      !SameClip(batches_.back().clip, clip)) {
    batches_.push_back({s.mode, s.texture, clip, vertices_.size(), 0});
  }
  const float cx = s.rect.x + s.rect.width * 0.5f;
  const float cy = s.rect.y + s.rect.height * 0.5f;
  // Keeps the texture coordinates finite for a rectangle without width, which can still arrive
  // here with margins around it.
  const float w = std::max(s.rect.width, 1e-3f);
  const float h = std::max(s.rect.height, 1e-3f);
  const float halfW = s.rect.width * 0.5f;
  const float halfH = s.rect.height * 0.5f;
  const float radius = std::clamp(s.radius, 0.0f, std::min(halfW, halfH));
  const auto corner = [&](float x, float y) {
    // Values run on past the shape: 2 pixels left of a rectangle 100 wide, the local x is -52 and
    // the texture x is -0.02.
    vertices_.push_back({{x, y},
                         {x - cx, y - cy},
                         {(x - s.rect.x) / w, (y - s.rect.y) / h},
                         {s.color.r, s.color.g, s.color.b, s.color.a},
                         {s.border.r, s.border.g, s.border.b, s.border.a},
                         {halfW, halfH, radius, std::max(s.borderWidth, 0.0f)},
                         std::max(s.softness, 0.0f)});
  };
  // Two triangles sharing the diagonal from (x0, y0) to (x1, y1); without an index buffer the
  // shared corners are repeated.
  corner(x0, y0);
  corner(x1, y0);
  corner(x1, y1);
  corner(x0, y0);
  corner(x1, y1);
  corner(x0, y1);
  batches_.back().count += 6;
}

// Cuts a shape into a plain interior and a band that holds its edges, so the edge work is confined
// to the band. The pieces tile the area without overlapping; an overlap would blend a translucent
// colour twice.
void InterfacePass::AddPlainShape(float x0, float y0, float x1, float y1, const QuadStyle& style) {
  const ScreenRect& r = style.rect;
  const float radius = std::clamp(style.radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // The shape is solid, its border and feathering left behind, from the border plus the widest antialiased
  // edge inwards, and beyond the corners' radius from each side: a cross of three fills.
  const float solid = std::max(style.borderWidth, 0.0f) + kEdgeMargin;
  const float inset = std::max(radius, solid);
  // For a borderless 100 × 60 rectangle at the origin with radius 10 and a margin of 2, xs is -2,
  // 2, 10, 90, 98, 102 and ys is -2, 2, 10, 50, 58, 62.
  const float xs[] = {x0, r.x + solid, r.x + inset, r.x + r.width - inset, r.x + r.width - solid, x1};
  const float ys[] = {y0, r.y + solid, r.y + inset, r.y + r.height - inset, r.y + r.height - solid, y1};
  // Too small for an interior: at width 20 and radius 10 both middle values are 10. The shape is
  // then one quad.
  if (!(xs[2] < xs[3]) || !(ys[2] < ys[3])) {
    AddQuad(x0, y0, x1, y1, style);
    return;
  }
  QuadStyle fill = style;
  fill.mode = kFill;
  // The fills are added together, ahead of the band, so the change of mode splits the shape into
  // two batches and no more.
  AddQuad(xs[2], ys[1], xs[3], ys[4], fill);
  AddQuad(xs[1], ys[2], xs[2], ys[3], fill);
  AddQuad(xs[3], ys[2], xs[4], ys[3], fill);
  // The band around it: the top and bottom rows, the sides between them and the four corners of the cross.
  AddQuad(xs[0], ys[0], xs[5], ys[1], style);
  AddQuad(xs[0], ys[4], xs[5], ys[5], style);
  AddQuad(xs[0], ys[1], xs[1], ys[4], style);
  AddQuad(xs[4], ys[1], xs[5], ys[4], style);
  // With a radius no larger than `solid` these four are empty, as are the two side fills, and
  // AddQuad drops them.
  AddQuad(xs[1], ys[1], xs[2], ys[2], style);
  AddQuad(xs[3], ys[1], xs[4], ys[2], style);
  AddQuad(xs[1], ys[3], xs[2], ys[4], style);
  AddQuad(xs[3], ys[3], xs[4], ys[4], style);
}

void InterfacePass::Add(const RectDraw& draw, const TextureStore& textures) {
  // A transparent fill is still drawn if it has a visible border.
  if (!(draw.color.a > 0.0f) && !(draw.borderWidth > 0.0f && draw.borderColor.a > 0.0f)) return;
  QuadStyle style{draw.rect, draw.color, draw.borderColor, draw.cornerRadius, draw.borderWidth, draw.softness, kPlainShape, textures.White()};
  // Feathering lies outside the rectangle, so the quad must reach past it: a softness of 8 gives a
  // margin of 10.
  const float margin = kEdgeMargin + std::max(draw.softness, 0.0f);
  AddPlainShape(draw.rect.x - margin, draw.rect.y - margin, draw.rect.x + draw.rect.width + margin, draw.rect.y + draw.rect.height + margin, style);
}

void InterfacePass::Add(const ImageDraw& draw, const TextureStore& textures) {
  if (std::isnan(draw.fill) || draw.fill <= 0.0f || !(draw.tint.a > 0.0f)) return;
  const float fill = std::min(draw.fill, 1.0f);
  QuadStyle style{draw.rect, draw.tint, Color{}, draw.cornerRadius, 0, 0, kShape, textures.Lookup(draw.texture)};
  const ScreenRect& r = draw.rect;
  float x0 = r.x - kEdgeMargin, y0 = r.y - kEdgeMargin, x1 = r.x + r.width + kEdgeMargin, y1 = r.y + r.height + kEdgeMargin;
  // The filled part is cut straight; its other edges keep their antialiasing margin.
  if (fill < 1.0f && draw.fillDirection == FillDirection::LeftToRight) x1 = r.x + r.width * fill;
  // y grows downwards, so filling from the bottom moves the top edge: y 100, height 40 and fill
  // 0.25 start at 130. The style keeps the full rectangle, so the picture is cut and not squeezed.
  if (fill < 1.0f && draw.fillDirection == FillDirection::BottomToTop) y0 = r.y + r.height * (1.0f - fill);
  AddQuad(x0, y0, x1, y1, style);
}

void InterfacePass::Add(const TextDraw& draw, const FontLibrary& fonts, TextCache& text, std::uint64_t frame) {
  if (draw.text.empty() || !(draw.color.a > 0.0f)) return;
  // The same rounding FontLibrary applies, so the glyphs are drawn at the size the layout was
  // measured with.
  const int pixelSize = PixelSize(draw.size);
  const std::vector<TextLine> lines = fonts.Layout(draw.text, draw.size, draw.wrap ? draw.box.width : 0.0f);
  const float lineHeight = fonts.LineHeight(draw.size);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = draw.box.y;
  // Two lines of 30 in a box of 100 start 20 down. For a block taller than the box the offset is
  // negative, and it overflows equally above and below.
  if (draw.verticalAlign == VerticalAlign::Middle) top += (draw.box.height - blockHeight) * 0.5f;
  if (draw.verticalAlign == VerticalAlign::Bottom) top += draw.box.height - blockHeight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextCache::Line* line = text.Get(std::string_view(draw.text).substr(lines[i].begin, lines[i].end - lines[i].begin), pixelSize, frame);
    // Skipping a line leaves no gap to close up, since each y comes from the index `i`.
    if (line == nullptr) continue;
    float left = draw.box.x;
    if (draw.align == TextAlign::Center) left += (draw.box.width - static_cast<float>(line->width)) * 0.5f;
    if (draw.align == TextAlign::Right) left += draw.box.width - static_cast<float>(line->width);
    // Whole pixels keep the glyphs as sharp as the font renderer made them.
    const float x = std::round(left);
    // Rounded from the exact position each time, so rounding errors do not add up from line to
    // line.
    const float y = std::round(top + lineHeight * static_cast<float>(i));
    const ScreenRect rect{x, y, static_cast<float>(line->width), static_cast<float>(line->height)};
    AddQuad(x, y, x + rect.width, y + rect.height, QuadStyle{rect, draw.color, Color{}, 0, 0, 0, kText, line->texture});
  }
}

void InterfacePass::AddVignette(float strength, int width, int height, const TextureStore& textures) {
  if (!(strength > 0.0f)) return;
  const ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  // Black with the strength as its alpha, at most 1.
  AddQuad(0, 0, screen.width, screen.height, QuadStyle{screen, Color{0, 0, 0, std::min(strength, 1.0f)}, Color{}, 0, 0, 0, kVignette, textures.White()});
}

void InterfacePass::Draw(const DrawList& list, float vignette, int width, int height, const TextureStore& textures, const FontLibrary& fonts,
                         TextCache& text, std::uint64_t frame) {
  vertices_.clear();
  batches_.clear();
  clips_.clear();
  // Added first, so it lies beneath the interface, and while the clip stack is empty, so it covers
  // the whole screen.
  AddVignette(vignette, width, height, textures);
  for (const InterfaceDraw& item : list.interface) {
    if (const auto* rect = std::get_if<RectDraw>(&item)) Add(*rect, textures);
    else if (const auto* image = std::get_if<ImageDraw>(&item)) Add(*image, textures);
    else if (const auto* label = std::get_if<TextDraw>(&item)) Add(*label, fonts, text, frame);
    else if (const auto* push = std::get_if<ClipPush>(&item)) {
      Clip clip{true, push->rect.x, push->rect.y, push->rect.x + push->rect.width, push->rect.y + push->rect.height};
      if (!clips_.empty() && clips_.back().on) {
        const Clip& outer = clips_.back();
        // Spans 0 to 100 and 50 to 150 meet in 50 to 100. Rectangles that do not meet give an end
        // at or before the start, which AddQuad takes as nothing to draw.
        clip = {true, std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1), std::min(clip.y1, outer.y1)};
      }
      // An empty clip is pushed too, so that its pop removes it and not the one outside.
      clips_.push_back(clip);
    } else if (!clips_.empty()) {
      // Only ClipPop is left here; one without a matching push is ignored.
      clips_.pop_back();
    }
  }
  // Leaves before any OpenGL state has been touched.
  if (vertices_.empty()) return;

  // Uniforms belong to a program, so each mode needs its own copy of the screen size and texture
  // unit.
  for (const ModeProgram& p : programs_) {
    p.program.Use();
    glUniform2f(p.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.texture, 0);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Storage is specified anew each frame, so the driver need not wait for draws still reading the
  // old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    programs_[batch.mode].program.Use();
    if (batch.clip.on) {
      glEnable(GL_SCISSOR_TEST);
      // Scissor boxes count from the bottom-left; ours from the top-left.
      const GLint x = static_cast<GLint>(std::floor(batch.clip.x0));
      // Rounded outwards so that partly covered pixels stay in: on a screen 600 high, a clip from
      // 100 to 150.5 becomes y 449 and height 51.
      const GLint y = static_cast<GLint>(std::floor(static_cast<float>(height) - batch.clip.y1));
      // AddQuad lets no empty clip into a batch, so the sizes are positive; glScissor rejects
      // negative ones.
      glScissor(x, y, static_cast<GLsizei>(std::ceil(batch.clip.x1) - x),
                static_cast<GLsizei>(std::ceil(static_cast<float>(height) - batch.clip.y0) - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  // Left on, the scissor would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace tl::render
