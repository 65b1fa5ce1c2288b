// The sound synthesiser: what any recipe renders to (silent ends, the asked-for peak, the same samples every
// time), filters that shape the sound, and recipes refused with the field at fault named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "recipe.h"
#include "synthesiser.h"

namespace tl::testing {
namespace {

using synth::Recipe;

// A parse failure is recorded without stopping the test, and whatever the recipe holds by then is
// returned.
Recipe Parsed(const std::string& text) {
  Recipe recipe;
  std::string error;
  EXPECT_TRUE(synth::ParseRecipe(text, recipe, error)) << error;
  return recipe;
}

// Wraps one layer in a recipe 0.2 s long. to_string writes six decimals, so "{}" with the default
// peak gives {"length": 0.2, "peak": 0.500000, "layers": [{}]}.
std::string OneLayer(const std::string& layer, double peak = 0.5) {
  return R"({"length": 0.2, "peak": )" + std::to_string(peak) + R"(, "layers": [)" + layer + "]}";
}

TEST(Synthesiser, EveryWaveStartsAndEndsAtZeroReachesItsPeakAndRendersTheSameTwice) {
  for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
    SCOPED_TRACE(wave);
    const Recipe recipe = Parsed(OneLayer(std::string(R"({"wave": ")") + wave + R"(", "frequency": 330, "length": 0.25})", 0.4));
    const std::vector<int16_t> samples = synth::Render(recipe);
    // 0.2 s at 44,100 samples a second is 8,820 samples; the layer's 0.25 s would have given
    // 11,025.
    ASSERT_EQ(samples.size(), 8820u) << "cut at the recipe's length, not the layer's";
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    int loudest = 0;
    for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    // 0.4 * 32767 is 13106.8, so the loudest sample must be exactly 13107 for every wave, whatever
    // its shape.
    EXPECT_EQ(loudest, static_cast<int>(std::lround(0.4 * 32767)));
    // Rendering again must match sample for sample, which for noise means the random sequence has
    // to repeat.
    EXPECT_EQ(synth::Render(recipe), samples);
  }
}

/// How fast the signal moves from sample to sample relative to its level: low for dull, high for bright.
double Brightness(const std::vector<int16_t>& s) {
  // Dividing by the level cancels overall loudness, so recipes scaled to the same peak compare
  // fairly. A constant signal gives 0, and one alternating between 10 and -10 moves 20 per step at
  // level 10, giving 2. Pure silence divides zero by zero, and the resulting NaN fails the
  // comparisons below.
  double moved = 0, level = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    moved += std::abs(static_cast<double>(s[i]) - s[i - 1]);
    level += std::abs(static_cast<double>(s[i]));
  }
  return moved / level;
}

TEST(Synthesiser, FiltersShapeNoise) {
  // Unfiltered noise is the yardstick: the bounds below are ratios to its brightness, so 1 would
  // mean no change.
  const double raw = Brightness(synth::Render(Parsed(OneLayer(R"({"wave": "noise", "length": 0.2})"))));
  const struct {
    const char* filter;
    double least, most;  // brightness against the raw noise's
  } cases[] = {
      {R"({"kind": "lowpass", "cutoff": 400})", 0.0, 0.15},
      {R"({"kind": "bandpass", "cutoff": 2000, "q": 2})", 0.2, 0.6},
      {R"({"kind": "highpass", "cutoff": 8000})", 1.1, 2.0},
  };
  for (const auto& c : cases) {
    const auto samples = synth::Render(Parsed(OneLayer(std::string(R"({"wave": "noise", "length": 0.2, "filter": )") + c.filter + "}")));
    const double relative = Brightness(samples) / raw;
    EXPECT_GT(relative, c.least) << c.filter;
    EXPECT_LT(relative, c.most) << c.filter;
  }
}

TEST(Synthesiser, ANoteListPlaysTheLayerOncePerNoteAtItsTime) {
  // Fades are turned off so that they cannot soften the outer edges. With `every` at 0.2 and a
  // length of 0.1, the notes sound from 0 to 0.1 s and from 0.2 to 0.3 s, with silence after each.
  const auto samples = synth::Render(Parsed(
      R"({"length": 0.4, "fadeIn": 0, "fadeOut": 0, "layers": [{"notes": [400, 800], "every": 0.2, "length": 0.1}]})"));
  // Returns the loudest sample between two times in seconds, with the end excluded; 0.2 to 0.3
  // covers samples 8,820 up to about 13,230.
  auto loudIn = [&](double from, double to) {
    int loudest = 0;
    for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
      loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
  };
  EXPECT_GT(loudIn(0.0, 0.1), 1000);
  // The quiet windows start 0.01 s after a note's end, so rounding at the boundary does not
  // matter, yet they must be exactly zero.
  EXPECT_EQ(loudIn(0.11, 0.19), 0);
  EXPECT_GT(loudIn(0.2, 0.3), 1000);
  EXPECT_EQ(loudIn(0.31, 0.4), 0);
}

// Each error must give the path to the field at fault. Indices count from zero, so a misspelt key
// in the second layer is reported under layers[1], and a zero frequency in second place under
// notes[1].
TEST(Synthesiser, ABadRecipeIsRefusedNamingTheField) {
  const struct {
    std::string text;
    std::string named;
  } cases[] = {
      {"{", "not JSON"},
      {R"({"length": 0.1})", "recipe.layers"},
      {R"({"peak": 1.5, "layers": [{}]})", "recipe.peak"},
      {R"({"layers": [{"wave": "sine"}, {"wvae": "sine"}]})", "recipe.layers[1].wvae: unknown field"},
      {R"({"layers": [{"wave": "organ"}]})", "recipe.layers[0].wave: expected one of"},
      {R"({"layers": [{"filter": {"cutoff": "high"}}]})", "recipe.layers[0].filter.cutoff: expected a number"},
      {R"({"layers": [{"notes": [440, 0]}]})", "recipe.layers[0].notes[1]"},
  };
  for (const auto& c : cases) {
    Recipe recipe;
    std::string error;
    EXPECT_FALSE(synth::ParseRecipe(c.text, recipe, error)) << c.text;
    // Only a fragment is matched, so the rest of the message can change freely.
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace tl::testing
