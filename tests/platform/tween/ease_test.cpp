// Eases against Penner's formulas, written out independently here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/ease.h"
#include "platform/tween/ease_names.h"

namespace tl::tween {
namespace {

// Checks the easing function at chosen points and over its whole range. A table pairs a curve and
// an input with the expected output, and one parameterised test runs for each row. The expected
// numbers are either worked out by hand or computed in double precision from the constants below.
// Two plain tests then cover what the table leaves out: the end points with inputs outside 0 to 1,
// and the height of the back curve's overshoot.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kS = 1.70158;
// Works on t - 1, so the curve ends at exactly 1. For t = 0.5: 0.25 * (2.70158 * -0.5 + 1.70158) +
// 1 = 1.0877, already past the end value.
double OutBack(double t) { return (t - 1) * (t - 1) * ((kS + 1) * (t - 1) + kS) + 1; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesPenner) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "t = " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::Linear, 0.75f, 0.75f},
                      EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::OutQuad, 0.9f, 0.99f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{Ease::InSine, 0.5f, static_cast<float>(1 - std::cos(kPi / 4))},
                      EaseCase{Ease::OutSine, 0.5f, static_cast<float>(std::sin(kPi / 4))},
                      EaseCase{Ease::InOutSine, 0.25f, static_cast<float>((1 - std::cos(kPi / 4)) / 2)},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InOutExpo, 0.75f, 0.984375f},
                      EaseCase{Ease::OutBack, 0.2f, static_cast<float>(OutBack(0.2))},
                      EaseCase{Ease::OutBack, 0.5f, static_cast<float>(OutBack(0.5))},
                      EaseCase{Ease::OutBack, 0.8f, static_cast<float>(OutBack(0.8))}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
      // The suffix is the input in hundredths, so OutQuad at 0.25 becomes OutQuad_At25. Names must
      // be unique within the suite: two rows with the same ease need inputs that round to
      // different hundredths.
      std::string name;
      for (const auto& [easeName, ease] : EnumNames<Ease>::kNames)
        if (ease == info.param.ease) name = easeName;
      return name + "_At" + std::to_string(static_cast<int>(std::lround(info.param.t * 100)));
    });

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  // Walks the enumerators by number, so it relies on Linear being first and OutBack last; a curve
  // added after OutBack is not visited.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBack); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), 1.0f) << e;
  }
}

TEST(Ease, OutBackOvershootsOneThenSettles) {
  float peak = 0.0f;
  // The true maximum is about 1.1, near t = 0.58, so steps of 0.01 land close enough for the
  // narrow bounds below.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 100.0f));
  EXPECT_GT(peak, 1.09f);  // about 10 % with the usual overshoot
  EXPECT_LT(peak, 1.11f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

}  // namespace
}  // namespace tl::tween
