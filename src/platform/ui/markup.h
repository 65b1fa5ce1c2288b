#pragma once
// Rich-text markup of labels: <color=#RRGGBB[AA]> or <color=name>, <size=N>, each closed by </color>, </size>.
// Tags nest; an unclosed tag runs to the end; anything that is not a well-formed tag stays as text.
// <noparse>…</noparse> shows what it holds as written, tags included.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_math.h"

namespace tl::ui {

struct TextRun {
  std::string text;
  render::Color color;
  float size;
};

/// Splits `text` into runs of one colour and size, starting from the given ones. Adjacent runs differ.
std::vector<TextRun> ParseMarkup(std::string_view text, render::Color baseColor, float baseSize);
/// The text without its tags.
std::string StripMarkup(std::string_view text);
/// Text that a label with markup shows exactly as `text` is written (for text from outside: file names,
/// log messages). Text without a '<' comes back unchanged.
std::string EscapeMarkup(std::string_view text);

}  // namespace tl::ui
