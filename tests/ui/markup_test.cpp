// Label markup: colour and size tags, nesting, and what is left as text.
#include <gtest/gtest.h>

#include "platform/ui/markup.h"

namespace tl::ui {
namespace {

const render::Color kBase{0, 0, 0, 1};
const render::Color kRed = render::Color::Hex(0xFF0000);
const render::Color kTeal = render::Color::Hex(0x00A0A0);

struct Expected {
  std::string text;
  render::Color color;
  float size;
};

struct Case {
  const char* markup;
  std::vector<Expected> runs;
};

TEST(Markup, SplitsTextIntoStyledRuns) {
  const Case cases[] = {
      {"plain", {{"plain", kBase, 10}}},
      {"a<color=red>b</color>c", {{"a", kBase, 10}, {"b", kRed, 10}, {"c", kBase, 10}}},
      {"<size=20>big <color=#00A0A0>teal</color></size>!", {{"big ", kBase, 20}, {"teal", kTeal, 20}, {"!", kBase, 10}}},
      {"<color=#00A0A080>half</color>", {{"half", render::Color::Hex(0x00A0A0, 128.0f / 255.0f), 10}}},
      {"x<color=red>to the end", {{"x", kBase, 10}, {"to the end", kRed, 10}}},  // unclosed: runs to the end
      {"<b>bold</b>", {{"<b>bold</b>", kBase, 10}}},                                // unknown tags stay as text
      {"a</color>b", {{"a</color>b", kBase, 10}}},                                  // a stray closing tag too
      {"<color=nope>x", {{"<color=nope>x", kBase, 10}}},                            // a bad value too
      {"1 < 2 <size=5>s", {{"1 < 2 ", kBase, 10}, {"s", kBase, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const std::vector<TextRun> runs = ParseMarkup(c.markup, kBase, 10);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_EQ(runs[i].color, c.runs[i].color);
      EXPECT_EQ(runs[i].size, c.runs[i].size);
    }
  }
  EXPECT_EQ(StripMarkup("<size=40>LEVEL</size> <color=red>3</color>"), "LEVEL 3");
}

}  // namespace
}  // namespace tl::ui
