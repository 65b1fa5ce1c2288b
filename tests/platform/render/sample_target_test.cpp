// The framebuffer of the world on the offscreen driver's context, multisampled or one sample smoothed by
// the edge pass: sizes it is asked for, empty ones included.
#include <gtest/gtest.h>

#include "offscreen_gl.h"
#include "platform/render/gl/sample_target.h"
#include "platform/render/sample_governor.h"

namespace tl::render {
namespace {

TEST(SampleTargetTest, AnEmptyWindowDrawsWithoutSamplesAndLosesNone) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  ASSERT_GE(SampleTarget::MostSamples(), 4);
  EXPECT_GE(SampleTarget::Granted(2), 2);
  EdgePass edges;
  std::string error;
  ASSERT_TRUE(edges.Init(gl.window->IsGles(), error)) << error;
  SampleTarget target;
  for (const int samples : {4, kEdgeSmoothing}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{0, 0}, std::pair{0, 960}, std::pair{300, 200}}) {
      EXPECT_TRUE(target.Begin(samples, width, height)) << samples << " samples, " << width << " x " << height;
      EXPECT_TRUE(target.Resolve(edges, 0.0f)) << samples << " samples, " << width << " x " << height;
    }
  }
}

}  // namespace
}  // namespace tl::render
