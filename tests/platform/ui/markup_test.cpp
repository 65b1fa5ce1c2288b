// Label markup: colour and size tags, nesting, and what is left as text.
#include <gtest/gtest.h>

#include "platform/ui/markup.h"

namespace tl::ui {
namespace {

// Colours are compared with exact equality below, so text outside a colour tag must come back with
// this very value, alpha included.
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

// Each row lists every run in order, parsed from base size 10. An inner tag changes only its own
// property: teal keeps size 20 from the tag around it, and the closing size tag brings the
// exclamation mark back to 10. Neighbouring text of equal style must be one run, as in the noparse
// row, where the literal part and the y after it are a single red run.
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
      {"<color=red><noparse><size=5>x</color></noparse>y</color>", {{"<size=5>x</color>y", kRed, 10}}},
      {"<noparse><color=red>to the end", {{"<color=red>to the end", kBase, 10}}},
      {"<size=12.5>x", {{"x", kBase, 12.5f}}},
      // sizes are plain positive numbers: no sign, blank, hexadecimal, infinity or not-a-number
      {"<size=+5>x", {{"<size=+5>x", kBase, 10}}},
      {"<size= 5>x", {{"<size= 5>x", kBase, 10}}},
      {"<size=0x10>x", {{"<size=0x10>x", kBase, 10}}},
      {"<size=nan>x", {{"<size=nan>x", kBase, 10}}},
      {"<size=-3>x", {{"<size=-3>x", kBase, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const std::vector<TextRun> runs = ParseMarkup(c.markup, kBase, 10);
    // Stops the test before the loop can index past the end of the expected runs.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_EQ(runs[i].color, c.runs[i].color);
      // Exact comparison holds because sizes such as 12.5 are represented exactly in a float.
      EXPECT_EQ(runs[i].size, c.runs[i].size);
    }
  }
  EXPECT_EQ(StripMarkup("<size=40>LEVEL</size> <color=red>3</color>"), "LEVEL 3");
}

TEST(Markup, EscapedTextShowsAsWrittenInsideTheLabelsOwnMarkup) {
  // The fourth text holds its own noparse tags, which would end a noparse block simply wrapped
  // around it.
  const char* texts[] = {"plain", "<color=red>x", "</color> then <size=1>", "a</noparse>b<noparse>c", "1 < 2 > 0", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::vector<TextRun> runs =
        ParseMarkup("<color=#00A0A0>" + EscapeMarkup(text) + "</color>after", kBase, 10);
    // Escaped text may come back in several runs, so the teal pieces are joined before comparing;
    // the empty text must leave this empty.
    std::string teal;
    for (const TextRun& run : runs)
      if (run.color == kTeal) teal += run.text;
    EXPECT_EQ(teal, text);
    EXPECT_EQ(runs.back().text, "after");
    EXPECT_EQ(runs.back().color, kBase) << "the text cannot close or change the label's own tags";
  }
  EXPECT_EQ(EscapeMarkup("no tags here"), "no tags here");
}

}  // namespace
}  // namespace tl::ui
