#pragma once
// A text label: UTF-8 text with colour and size markup, laid out inside its rectangle.
#include <string>

#include "platform/core/registry.h"
#include "platform/render/draw_types.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/text_layout.h"

namespace tl::render {
class FontLibrary;
}

namespace tl::ui {

class Text final : public Component, public tween::AlphaTarget {
 public:
  static void Describe(TypeBuilder<Text>& type);

  std::string text;
  render::Color color{0.1f, 0.1f, 0.12f, 1.0f};
  /// Canvas units (the em height).
  float fontSize = 48.0f;
  render::TextAlign alignment = render::TextAlign::Center;
  render::VerticalAlign verticalAlignment = render::VerticalAlign::Middle;
  /// Break lines to fit the rectangle's width.
  bool wrap = true;
  /// Whether `<color>` and `<size>` tags are styling (else they are shown as written).
  bool richText = true;
  /// A line that does not wrap and is wider than the rectangle is drawn smaller, just as wide as it.
  bool shrinkToFit = false;

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  /// How many lines the text takes in its rectangle at the current screen size.
  int LineCount() const;
  /// The text laid out at `scale` pixels per canvas unit in a box `boxWidth` pixels wide, kept from the
  /// last call while nothing it depends on changed.
  const TextLayout& LaidOut(float scale, float boxWidth) const;

 private:
  mutable TextLayout layout_;
};

/// The font every label is laid out with (the default font unless the program chose another).
const render::FontLibrary& Fonts();
void SetFontPath(const std::string& path);

}  // namespace tl::ui
