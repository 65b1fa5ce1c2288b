/*
 * Checks how text is split into lines and measured, at ordinary and extreme sizes and without a
 * usable font file. Widths to wrap at are mostly derived from LineWidth itself, so the expected
 * breaks don't depend on pixel values of one particular font. Layout's lines are the reference
 * that LineCount and Measure have to agree with.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/render/font_library.h"

namespace tl::render {
namespace {

// Lines are byte ranges into `text`, with `end` exclusive; copying them out lets the tests compare
// plain strings.
std::vector<std::string> Lines(const FontLibrary& fonts, std::string_view text, float size, float width) {
  std::vector<std::string> result;
  for (const TextLine& line : fonts.Layout(text, size, width)) result.emplace_back(text.substr(line.begin, line.end - line.begin));
  return result;
}

class FontLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test measures with a font
    // that failed to load.
    ASSERT_TRUE(fonts.IsLoaded()) << fonts.Error();
  }
  FontLibrary fonts;
};

TEST_F(FontLibraryTest, LaysTextOutAtBreaksAndSpaces) {
  const float size = 40;
  // The extra pixel keeps rounding from breaking a line that should just fit.
  const float wide = fonts.LineWidth("TAP TO PLAY", size) + 1;
  const float twoWords = fonts.LineWidth("TAP TO", size) + 1;
  const float spaced = fonts.LineWidth("TAP   TO", size) + 1;
  // Room for two and a half letters, so five break as 2, 2 and 1.
  const float tiny = fonts.LineWidth("W", size) * 2.5f;
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // A width of 0 means no wrapping, only breaks at newlines. Empty text has no lines at all, while
  // a trailing newline opens an empty last one. "É" takes two bytes in UTF-8, so breaking at any
  // byte could cut it in half.
  const std::vector<Case> cases = {
      {"", 0, {}},
      {"LEVEL 1", 0, {"LEVEL 1"}},
      {"A\nB", 0, {"A", "B"}},
      {"A\n", 0, {"A", ""}},
      {"TAP TO PLAY", wide, {"TAP TO PLAY"}},
      {"TAP TO PLAY", twoWords, {"TAP TO", "PLAY"}},
      {"TAP   TO PLAY", spaced, {"TAP   TO", "PLAY"}},  // spaces inside a line are kept
      {"TAP TO\nPLAY NOW", wide, {"TAP TO", "PLAY NOW"}},
      {"WWWWW", tiny, {"WW", "WW", "W"}},  // a word wider than the line breaks between letters
      {"ÉÉÉÉÉ", fonts.LineWidth("ÉÉ", size) + 1, {"ÉÉ", "ÉÉ", "É"}},  // never inside a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(fonts, c.text, size, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
    EXPECT_EQ(fonts.LineCount(c.text, size, c.width), static_cast<int>(c.lines.size())) << c.text;
  }
}

TEST_F(FontLibraryTest, WrappedLinesFitAndTheBlockMeasuresLinesTimesLineHeight) {
  const std::string text = "Drag each hook onto a car, then hold to pull them all home.";
  const float width = 300;
  const std::vector<TextLine> lines = fonts.Layout(text, 36, width);
  ASSERT_GT(lines.size(), 1u);
  for (const TextLine& line : lines) EXPECT_LE(line.width, width);
  const TextSize size = fonts.Measure(text, 36, width);
  EXPECT_FLOAT_EQ(size.height, static_cast<float>(lines.size()) * fonts.LineHeight(36));
  EXPECT_LE(size.width, width);
  // Twice the size must give nearly twice the height; 1.8 leaves room for rounding.
  EXPECT_GT(fonts.LineHeight(72), fonts.LineHeight(36) * 1.8f);
}

TEST_F(FontLibraryTest, SizesOutsideOneTo1024PixelsAreDrawnAtTheNearest) {
  EXPECT_EQ(fonts.LineHeight(1e30f), fonts.LineHeight(1024));
  // NaN needs its own handling, as std::clamp would hand it through, and NaN never equals
  // anything.
  EXPECT_EQ(fonts.LineHeight(std::numeric_limits<float>::quiet_NaN()), fonts.LineHeight(1));
  EXPECT_EQ(fonts.LineHeight(-40), fonts.LineHeight(1));
}

TEST(FontLibraryFallbackTest, AMissingFontStillMeasuresFromTheSize) {
  const FontLibrary fonts("/no/such/font.ttf");
  EXPECT_FALSE(fonts.IsLoaded());
  EXPECT_NE(fonts.Error().find("/no/such/font.ttf"), std::string::npos);
  EXPECT_GT(fonts.LineWidth("MONEY", 40), 0.0f);
  EXPECT_GT(fonts.LineHeight(40), 40.0f);
  // Wrapping works on the estimated widths too: "ONE TWO" fits, "THREE" moves to a second line.
  EXPECT_EQ(fonts.LineCount("ONE TWO THREE", 40, fonts.LineWidth("ONE TWO", 40) + 1), 2);
}

}  // namespace
}  // namespace tl::render
