/*
 * Walks each open canvas depth first and appends its images, labels, carets and clip regions to
 * the draw list, then adds the held joysticks. List order is drawing order: an object's own image
 * comes first, then its text and caret, then its children on top. DrawTree passes each object's
 * placement down to its children, and the drawing helpers turn canvas units into pixels with the
 * scale they are given. A scroll view brackets its children between a clip push and a matching
 * pop.
 */
#include "platform/ui/interface_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/live_list.h"
#include "platform/core/runtime.h"
#include "platform/input/floating_joystick.h"
#include "platform/render/font_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tl::ui {

namespace {

// One out-of-line way into the list: with the growth of a vector of variants inlined into the drawing
// functions, GCC 12 reports the variant's move as maybe-uninitialized (a false positive).
[[gnu::noinline]] void Add(render::DrawList& list, render::InterfaceDraw draw) { list.interface.push_back(std::move(draw)); }

// Multiplies channel by channel, alpha included, so white with alpha 1 changes nothing.
render::Color Multiply(render::Color a, render::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// `button` is null when no button tints this image. The shadow has to be added before the image so
// that it lies beneath it.
void DrawImage(const Image& image, const render::ScreenRect& rect, float scale, const Button* button,
               const SpriteResolver& sprites, render::DrawList& list) {
  const render::Color tint = button ? Multiply(image.color, button->CurrentTint()) : image.color;
  // A fully transparent tint drops the shadow and border too, not just the fill.
  if (tint.a <= 0.0f) return;
  if (image.shadowSoftness > 0.0f && image.shadowColor.a > 0.0f) {
    const float soft = image.shadowSoftness * scale;
    render::ScreenRect shadow = rect;
    // Screen y points down, so this lowers the shadow by 35% of its blur: a softness of 20 at
    // scale 2 gives a blur of 40 pixels and a shift of 14.
    shadow.y += soft * 0.35f;
    // The shadow fades together with its image: a shadow alpha of 0.25 under a tint alpha of 0.5
    // is drawn at 0.125.
    Add(list, render::RectDraw{shadow, image.shadowColor.WithAlpha(image.shadowColor.a * tint.a),
                                              image.cornerRadius * scale, 0.0f, {}, soft});
  }
  // `sprites` may be an empty function, and calling one throws, so it is tested first. An empty
  // handle means the colour is drawn alone.
  const render::TextureHandle texture = !image.sprite || !sprites ? render::TextureHandle{} : sprites(image.sprite);
  // A full image without a texture needs only a plain rectangle; a texture or a partial fill takes
  // the ImageDraw path below.
  if (!texture && image.fillAmount >= 1.0f) {
    Add(list, render::RectDraw{rect, tint, image.cornerRadius * scale, image.borderWidth * scale,
                                              image.borderColor, 0.0f});
    return;
  }
  render::ImageDraw draw;
  draw.rect = rect;
  draw.texture = texture;
  draw.tint = tint;
  draw.fill = image.fillAmount;
  draw.fillDirection = image.fillMethod == FillMethod::Vertical ? render::FillDirection::BottomToTop
                                                                 : render::FillDirection::LeftToRight;
  draw.cornerRadius = image.cornerRadius * scale;
  Add(list, draw);
}

// Lays the text out for the box width at this scale, then emits one draw per styled piece, moving
// `x` along the line and `y` down the lines.
void DrawText(const Text& text, const render::ScreenRect& box, float scale, render::DrawList& list) {
  if (text.text.empty() || text.color.a <= 0.0f) return;
  const TextLayout& layout = text.LaidOut(scale, box.width);
  float y = box.y;
  // Half the spare height goes above the text: a layout 40 high in a box of 100 starts 30 down.
  // Top alignment matches neither test and keeps box.y.
  if (text.verticalAlignment == render::VerticalAlign::Middle) y += (box.height - layout.height) * 0.5f;
  if (text.verticalAlignment == render::VerticalAlign::Bottom) y += box.height - layout.height;
  for (const LaidLine& line : layout.lines) {
    float x = box.x;
    if (text.alignment == render::TextAlign::Center) x += (box.width - line.width) * 0.5f;
    if (text.alignment == render::TextAlign::Right) x += box.width - line.width;
    for (const LaidPiece& piece : line.pieces) {
      render::TextDraw draw;
      draw.text = piece.text;
      // The extra pixel widens only the box; `x` advances by the exact piece width, so
      // neighbouring pieces don't drift apart.
      draw.box = {x, y + piece.drop, piece.width + 1.0f, line.height};
      draw.size = piece.size;
      draw.color = piece.color;
      Add(list, std::move(draw));
      x += piece.width;
    }
    y += line.height;
  }
}

/// A blinking caret after the text of a focused field.
void DrawCaret(const InputField& field, const render::ScreenRect& box, float scale, double time, render::DrawList& list) {
  // The caret shows during the first half of each second: at time 12.3 the remainder is 0.3 and it
  // is drawn, at 12.7 it is not.
  if (!field.IsFocused() || std::fmod(time, 1.0) >= 0.5 || !field.textComponent) return;
  const Text& label = *field.textComponent;
  const float size = label.fontSize * scale;
  const float width = Fonts().LineWidth(field.GetText(), size);
  float x = box.x;
  // Centred text ends at half the sum of both widths: 60 wide in a box of 200, it runs from 70 to
  // 130. Right-aligned text ends at the box edge.
  if (label.alignment == render::TextAlign::Center) x += (box.width + width) * 0.5f;
  else if (label.alignment == render::TextAlign::Right) x += box.width;
  else x += width;
  const float height = Fonts().LineHeight(size);
  render::RectDraw caret;
  caret.rect = {x + 1.0f, box.y + (box.height - height) * 0.5f, 2.0f, height};
  caret.color = label.color;
  Add(list, caret);
}

/// Draws `object` and what lies under it; `parent` is where its parent shows, so each element is placed
/// from its parent instead of walking up to its canvas again.
void DrawTree(SceneObject& object, const Placement& parent, const SpriteResolver& sprites, double time,
              render::DrawList& list) {
  // Returning here skips the children as well, and comes before any clip push, so pushes and pops
  // stay paired.
  if (!object.ActiveInHierarchy()) return;
  const Placement placed = parent.Child(object);
  bool clipped = false;
  if (object.GetComponent<RectTransform>()) {
    const render::ScreenRect screen = placed.ScreenRect();
    // A negative vertical scale is raised to 0, so font sizes, radii and blurs never turn negative
    // through it.
    const float scale = placed.CanvasScale() * std::max(placed.ScaleOnCanvas().y, 0.0f);
    const Image* image = object.GetComponent<Image>();
    if (image && image->Enabled()) {
      const Button* button = object.GetComponent<Button>();
      DrawImage(*image, screen, scale, button && button->Graphic() == image ? button : nullptr, sprites, list);
    }
    const Text* text = object.GetComponent<Text>();
    if (text && text->Enabled()) DrawText(*text, screen, scale, list);
    if (const InputField* field = object.GetComponent<InputField>()) {
      // The caret follows the label's rectangle, which can differ from the field's own; the
      // field's is used when the label is missing or has no RectTransform.
      const RectTransform* textRect = field->textComponent ? field->textComponent->Object().GetComponent<RectTransform>() : nullptr;
      DrawCaret(*field, textRect ? textRect->ScreenRect() : screen, placed.CanvasScale(), time, list);
    }
    // The clip is pushed after the view's own image and text, so it limits only the children.
    if (object.GetComponent<ScrollView>()) {
      Add(list, render::ClipPush{screen});
      clipped = true;
    }
  }
  for (SceneObject* child : object.Children()) DrawTree(*child, placed, sprites, time, list);
  // Must match the push above, or the clip would carry over to whatever is drawn after this
  // subtree.
  if (clipped) Add(list, render::ClipPop{});
}

/// A held floating joystick: its base ring where the press began and the knob at the handle.
void DrawJoystick(const FloatingJoystick& joystick, render::DrawList& list) {
  if (!joystick.IsHeld()) return;
  // The range serves as the ring's radius. A corner radius of half the side makes the square a
  // circle: a range of 100 gives a base 200 wide and a knob of radius 42.
  const float ring = joystick.handleRange;
  const Vec2 c = joystick.Center();
  render::RectDraw base;
  base.rect = {c.x - ring, c.y - ring, 2 * ring, 2 * ring};
  base.color = {1, 1, 1, 0.18f};
  base.cornerRadius = ring;
  base.borderWidth = 4.0f;
  base.borderColor = {1, 1, 1, 0.65f};
  Add(list, base);
  const float knob = ring * 0.42f;
  const Vec2 h = joystick.HandlePosition();
  render::RectDraw handle;
  handle.rect = {h.x - knob, h.y - knob, 2 * knob, 2 * knob};
  handle.color = {1, 1, 1, 0.9f};
  handle.cornerRadius = knob;
  handle.softness = 6.0f;
  Add(list, handle);
}

}  // namespace

// Each canvas starts from an empty Placement, as the root of its own tree. Joysticks are appended
// last and so lie above every canvas.
void AppendInterface(Runtime& runtime, render::DrawList& list, const SpriteResolver& sprites) {
  const double time = runtime.Time();
  for (Canvas* canvas : OpenCanvases(runtime)) DrawTree(canvas->Object(), Placement{}, sprites, time, list);
  for (const FloatingJoystick* joystick : LiveList<FloatingJoystick>::Of(runtime).Items()) DrawJoystick(*joystick, list);
}

}  // namespace tl::ui
