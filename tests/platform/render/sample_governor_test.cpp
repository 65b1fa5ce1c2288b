// The antialiasing governor driven by made-up frame times: a device whose frames cost what the samples make
// them cost, with and without a synchronised swap.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "platform/render/sample_governor.h"

namespace tl::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// What a frame costs at a number of samples.
using Device = std::function<double(int samples)>;

/// Plays `seconds` of frames on the device; the samples of each frame, in order.
std::vector<int> Play(SampleGovernor& governor, const Device& device, double seconds) {
  std::vector<int> samples;
  for (double clock = 0.0; clock < seconds;) {
    const double frame = device(governor.Samples());
    samples.push_back(governor.Samples());
    governor.Observe(frame);
    clock += frame;
  }
  return samples;
}

/// A device whose frames take `milliseconds[samples]`, held at whole frames of 60 Hz when `vsync`.
Device Costs(std::map<int, double> milliseconds, bool vsync) {
  return [=](int samples) {
    const double cost = milliseconds.at(samples) / 1000.0;
    return vsync ? std::ceil(cost / kFrame - 1e-9) * kFrame : cost;
  };
}

int Changes(const std::vector<int>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += samples[i] != samples[i - 1] ? 1 : 0;
  return changes;
}

TEST(SampleGovernorTest, SettlesOnTheMostSamplesTheDeviceAffords) {
  struct Case {
    const char* device;
    std::map<int, double> milliseconds;
    bool vsync;
    int settled;
  };
  const Case cases[] = {
      {"fast, free-running", {{4, 9}, {2, 7}, {0, 5}}, false, 4},
      {"fast, synchronised", {{4, 9}, {2, 7}, {0, 5}}, true, 4},
      {"only two samples fit", {{4, 22}, {2, 15}, {0, 11}}, true, 2},
      {"none fit but no samples", {{4, 32}, {2, 26}, {0, 14}}, true, 0},
      {"nothing fits", {{4, 60}, {2, 50}, {0, 40}}, false, 0},
  };
  for (const Case& c : cases) {
    SampleGovernor governor(4);
    const std::vector<int> samples = Play(governor, Costs(c.milliseconds, c.vsync), 600.0);
    // The last minute: at the settled count, save for trials of one window each.
    int settledFrames = 0, frames = 0;
    for (std::size_t i = samples.size() - 3600; i < samples.size(); ++i, ++frames) settledFrames += samples[i] == c.settled ? 1 : 0;
    EXPECT_GT(settledFrames, frames * 95 / 100) << c.device;
  }
}

TEST(SampleGovernorTest, FailedTrialsComeEverMoreRarely) {
  SampleGovernor governor(4);
  // Synchronised at 60 Hz without samples; two samples miss every other vertical blank.
  const std::vector<int> samples = Play(governor, Costs({{4, 30}, {2, 20}, {0, 12}}, true), 600.0);
  int trials = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) trials += samples[i] > samples[i - 1] ? 1 : 0;
  // Down twice, then trials after 8, 16, 32, 64, 128, 128 … seconds: a handful in ten minutes, not one a window.
  EXPECT_GE(trials, 4);
  EXPECT_LE(trials, 9);
  EXPECT_EQ(governor.Samples(), 0);
}

TEST(SampleGovernorTest, AHitchNowAndThenChangesNothing) {
  SampleGovernor governor(4);
  int frame = 0;
  // A level built every few seconds: one frame of two seconds among frames of 10 ms.
  const Device device = [&](int) { return ++frame % 200 == 0 ? 2.0 : 0.010; };
  EXPECT_EQ(Changes(Play(governor, device, 120.0)), 0);
  EXPECT_EQ(governor.Samples(), 4);
}

TEST(SampleGovernorTest, StepsThroughHalvesAndIgnoresWhatIsNoFrame) {
  SampleGovernor eight(8, {.window = 1});
  std::vector<int> down;
  for (int i = 0; i < 5; ++i) {
    eight.Observe(0.1);
    down.push_back(eight.Samples());
  }
  EXPECT_EQ(down, (std::vector<int>{4, 2, 0, 0, 0}));

  for (int most : {0, 1}) {
    SampleGovernor none(most, {.window = 1});
    EXPECT_FALSE(none.Observe(0.1));
    EXPECT_FALSE(none.Observe(0.001));
    EXPECT_EQ(none.Samples(), 0);
  }

  // A driver that rounds two samples up to four: down from four straight to none.
  SampleGovernor fourOnly(4, {.window = 1}, [](int asked) { return asked <= 4 ? 4 : 0; });
  std::vector<int> rounded;
  for (int i = 0; i < 2; ++i) {
    fourOnly.Observe(0.1);
    rounded.push_back(fourOnly.Samples());
  }
  EXPECT_EQ(rounded, (std::vector<int>{0, 0}));

  SampleGovernor governor(4, {.window = 1});
  for (double odd : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    governor.Observe(odd);
  }
  EXPECT_EQ(governor.Samples(), 4);
}

}  // namespace
}  // namespace tl::render
