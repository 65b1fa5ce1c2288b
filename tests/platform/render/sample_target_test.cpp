// The multisampled framebuffer on the offscreen driver's context: sizes it is asked for, empty ones included.
#include <gtest/gtest.h>

#include "offscreen_gl.h"
#include "platform/render/gl/sample_target.h"

namespace tl::render {
namespace {

TEST(SampleTargetTest, AnEmptyWindowDrawsWithoutSamplesAndLosesNone) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  ASSERT_GE(SampleTarget::MostSamples(), 4);
  EXPECT_GE(SampleTarget::Granted(2), 2);
  SampleTarget target;
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{0, 0}, std::pair{0, 960}, std::pair{300, 200}}) {
    EXPECT_TRUE(target.Begin(4, width, height)) << width << " x " << height;
    EXPECT_TRUE(target.Resolve()) << width << " x " << height;
  }
}

}  // namespace
}  // namespace tl::render
