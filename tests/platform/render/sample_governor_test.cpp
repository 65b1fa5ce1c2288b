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
      {"fast, free-running", {{4, 9}, {2, 7}, {1, 6}, {0, 5}}, false, 4},
      {"fast, synchronised", {{4, 9}, {2, 7}, {1, 6}, {0, 5}}, true, 4},
      {"only two samples fit", {{4, 22}, {2, 15}, {1, 12}, {0, 11}}, true, 2},
      {"only edge smoothing fits", {{4, 24}, {2, 21}, {1, 13}, {0, 10}}, true, kEdgeSmoothing},
      {"none fit but no samples", {{4, 32}, {2, 26}, {1, 20}, {0, 14}}, true, 0},
      {"nothing fits", {{4, 60}, {2, 50}, {1, 45}, {0, 40}}, false, 0},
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
  // Synchronised at 60 Hz without samples; edge smoothing and two samples miss every other vertical blank.
  const std::vector<int> samples = Play(governor, Costs({{4, 30}, {2, 20}, {1, 18}, {0, 12}}, true), 600.0);
  int trials = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) trials += samples[i] > samples[i - 1] ? 1 : 0;
  // Down three times, then trials after 8, 16, 32, 64, 128, 128 … seconds: a handful in ten minutes, not one a window.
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

/// The samples after each of `frames` frames of `seconds`, one decision a frame.
std::vector<int> Steps(SampleGovernor& governor, double seconds, int frames) {
  std::vector<int> samples;
  for (int i = 0; i < frames; ++i) {
    governor.Observe(seconds);
    samples.push_back(governor.Samples());
  }
  return samples;
}

TEST(SampleGovernorTest, StepsThroughHalvesThenEdgeSmoothingAndIgnoresWhatIsNoFrame) {
  struct Case {
    const char* driver;
    int most;
    SampleGovernor::Granted granted;
    std::vector<int> down, up;
  };
  const Case cases[] = {
      {"eight samples", 8, {}, {4, 2, 1, 0, 0}, {1, 2, 4, 8, 8}},
      {"two samples rounded up to four", 4, [](int asked) { return asked <= 4 ? 4 : 0; }, {1, 0, 0}, {1, 4, 4}},
      {"two samples refused", 4, [](int asked) { return asked == 4 ? 4 : 0; }, {1, 0}, {1, 4}},
      {"edge smoothing at most", 1, {}, {0, 0}, {1, 1}},
      {"no antialiasing", 0, {}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SampleGovernor governor(c.most, {.window = 1}, c.granted);
    EXPECT_EQ(Steps(governor, 0.1, static_cast<int>(c.down.size())), c.down) << c.driver;
    EXPECT_EQ(Steps(governor, 0.001, static_cast<int>(c.up.size())), c.up) << c.driver;
  }

  SampleGovernor governor(4, {.window = 1});
  for (double odd : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    governor.Observe(odd);
  }
  EXPECT_EQ(governor.Samples(), 4);
}

}  // namespace
}  // namespace tl::render
