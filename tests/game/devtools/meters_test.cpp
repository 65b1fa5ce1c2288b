// The frame-rate meter's average over its filter, its text when the average is 0, and the CPU time split.
#include <vector>

#include "game/devtools/fps_meter.h"
#include "game/devtools/frame_time_meter.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Builds a meter and its label on one object, runs frames of chosen length and reads the label
// after each; the formatting functions are also called directly, for values that are awkward to
// reach through frames. MakeMeter sets the fields before EndBuild, so the object is finished with
// its label and filter size in place. `label` points at the text of the meter made last.
class MetersTest : public testing::HeadlessTest {
 protected:
  template <class Meter>
  Meter& MakeMeter(int filterSize) {
    SceneObject& root = World().BeginBuild("meter");
    label = &root.AddComponent<ui::Text>();
    Meter& meter = root.AddComponent<Meter>();
    meter._text = label;
    meter._filterSize = filterSize;
    World().EndBuild(root);
    return meter;
  }
  ui::Text* label = nullptr;
};

TEST_F(MetersTest, TheRateIsOneOverTheAverageFrameTimeOfTheFilter) {
  struct Case {
    int filterSize;
    std::vector<double> frames;
    std::vector<const char*> shown;  // after each frame
  };
  // The sum is divided by the filter size even before the filter is full, so the rate starts high.
  // With a filter of 4 and frames of 0.02 s the averages are 0.005, 0.01, 0.015 and 0.02 s, shown
  // as 200, 100, 67 and 50; the fifth frame replaces the first and the text stays at 50.
  const Case cases[] = {
      {1, {0.0166}, {"FPS: 60"}},
      {4, {0.02, 0.02, 0.02, 0.02, 0.02}, {"FPS: 200", "FPS: 100", "FPS: 67", "FPS: 50", "FPS: 50"}},
      {2, {0.01, 0.03, 0.03}, {"FPS: 200", "FPS: 50", "FPS: 33"}},
      {1, {0.0, 0.02}, {"FPS: --", "FPS: 50"}},  // a frame of no time (a paused window) has no finite rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filterSize);
    FPSMeter& meter = MakeMeter<FPSMeter>(c.filterSize);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      World().Frame(c.frames[i]);
      EXPECT_EQ(label->text, c.shown[i]) << "frame " << i;
    }
    Destroy(meter.Object());
    World().Frame(0.02);
  }
}

TEST_F(MetersTest, RatesWithoutAFiniteValueHaveADefinedText) {
  EXPECT_EQ(FPSMeter::FormatRate(0.0f), "FPS: --");
  EXPECT_EQ(FPSMeter::FormatRate(1e-45f), "FPS: --") << "1 / the smallest float overflows";
  EXPECT_EQ(FPSMeter::FormatRate(0.4f), "FPS: 3") << "2.5 rounds away from zero";
}

TEST_F(MetersTest, TheSplitShowsMillisecondsOfEachPhase) {
  // 0.49 ms rounds up to 0.5, and 31.25 ms, exactly halfway, rounds away from zero to 31.3.
  EXPECT_EQ(FrameTimeMeter::Format({0.0012, 0.00049, 0.03125}), "CPU ms  logic 1.2  physics 0.5  drawing 31.3");
  MakeMeter<FrameTimeMeter>(4);
  Step(3);
  // The logic time is measured and varies from run to run, so just the fixed start of the text is
  // compared.
  EXPECT_EQ(label->text.rfind("CPU ms  logic ", 0), 0u) << label->text;
  EXPECT_NE(label->text.find("drawing 0.0"), std::string::npos) << "headless frames do not draw";
}

}  // namespace
}  // namespace tl::game
