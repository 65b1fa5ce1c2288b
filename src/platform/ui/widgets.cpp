/*
 * Lists the fields of images, labels and buttons for the type builder, and holds the font library
 * that labels share. Fonts creates the default library on first use, while SetFontPath puts
 * another in its place. Text::LaidOut gathers everything a layout depends on and leaves it to
 * LayOut to decide whether the stored one still holds.
 */
#include <memory>

#include "platform/render/font_library.h"
#include "platform/ui/button.h"
#include "platform/ui/color_field.h"
#include "platform/ui/image.h"
#include "platform/ui/markup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl::ui {

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("borderWidth", &Image::borderWidth)
      .Field("borderColor", &Image::borderColor)
      .Field("shadowSoftness", &Image::shadowSoftness)
      .Field("shadowColor", &Image::shadowColor);
}

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("verticalAlignment", &Text::verticalAlignment)
      .Field("wrap", &Text::wrap)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("richText", &Text::richText);
}

namespace {
std::unique_ptr<render::FontLibrary>& FontSlot() {
  static std::unique_ptr<render::FontLibrary> fonts;
  return fonts;
}
}  // namespace

const render::FontLibrary& Fonts() {
  auto& slot = FontSlot();
  if (!slot) slot = std::make_unique<render::FontLibrary>();
  return *slot;
}

// The new library is built before the old one is destroyed, so its address differs and layouts
// made with the old one no longer compare equal. References taken from Fonts() earlier end here.
void SetFontPath(const std::string& path) { FontSlot() = std::make_unique<render::FontLibrary>(path); }

int Text::LineCount() const {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  const float scale = rect ? rect->CanvasScale() : 1.0f;
  const float width = wrap && rect ? rect->ScreenRect().width : 0.0f;
  const std::string plain = richText ? StripMarkup(text) : text;
  return Fonts().LineCount(plain, fontSize * scale, width);
}

const TextLayout& Text::LaidOut(float scale, float boxWidth) const {
  // Wrapping wins over shrinking: at most one of the two widths is nonzero. A font size of 48 at a
  // scale of 1.5 is laid out at 72 pixels.
  LayOut({text, color, fontSize * scale, scale, wrap ? boxWidth : 0.0f, shrinkToFit && !wrap ? boxWidth : 0.0f,
          richText, &Fonts()},
         layout_);
  return layout_;
}

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("pressedTint", &Button::pressedTint)
      .Field("disabledTint", &Button::disabledTint)
      .Event("onClick", &Button::onClick);
}

// The result can be null when no graphic is set and the object has no Image.
Image* Button::Graphic() const { return targetGraphic ? targetGraphic : Object().GetComponent<Image>(); }

render::Color Button::CurrentTint() const {
  // Tested before the pressed state, so a button disabled while held shows the disabled tint.
  if (!interactable) return disabledTint;
  if (pressed_) return pressedTint;
  return {1, 1, 1, 1};
}

}  // namespace tl::ui
