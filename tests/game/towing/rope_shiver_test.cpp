// A rope being reeled in shivers on screen: its drawn middle moves off the simulated one while the truck pulls,
// by no more than the amplitude, never at its ends, and not at all while the truck stands.
#include <cmath>
#include <vector>

#include "game/towing/rope_look.h"
#include "game/towing/tow.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/rope/wrapping_rope.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class RopeShiver : public TowingWorld {};

/// The largest height change between two ropes of the same points.
float Moved(const std::vector<Vec3>& from, std::span<const Vec3> to) {
  float most = 0.0f;
  // Only the points both ropes have are compared, and an empty rope gives 0.
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) most = std::max(most, std::abs(to[i].y - from[i].y));
  return most;
}

TEST_F(RopeShiver, TheMiddleShiversWithinTheAmplitudeAndTheEndsStay) {
  const std::vector<Vec3> straight = {{0, 1, 0}, {0, 1, 4}};  // a taut rope with no wrap points
  struct Case {
    double time;
    float strength;
    bool moves;
  };
  // Strength 3 is held to the same limit as 1. The time of 1e9 is one where a float can only step
  // by 64, so the shiver must still work at a clock value that large.
  for (const Case c : {Case{0.3, 1.0f, true}, Case{0.3, 3.0f, true}, Case{0.3, 0.0f, false}, Case{1e9, 0.5f, true}}) {
    const std::vector<Vec3> rope = game::ShiverRope(straight, c.time, c.strength);
    ASSERT_GE(rope.size(), 10u) << "split into short pieces";
    EXPECT_EQ(rope.front(), straight.front());
    EXPECT_EQ(rope.back(), straight.back());
    float most = 0.0f;
    for (std::size_t i = 0; i < rope.size(); ++i) {
      most = std::max(most, std::abs(rope[i].y - 1.0f));
      // The points must stay evenly spaced along z: with 11 points they lie 0.4 apart. The shiver
      // may change the height but not slide points along the rope.
      EXPECT_NEAR(rope[i].z, 4.0f * static_cast<float>(i) / static_cast<float>(rope.size() - 1), 1e-4f) << "along the rope";
    }
    EXPECT_LE(most, game::kShiverAmplitude * std::min(c.strength, 1.0f) + 1e-6f);
    EXPECT_EQ(most > 0.0f, c.moves) << "strength " << c.strength;
  }
  const std::vector<Vec3> early = game::ShiverRope(straight, 0.30, 1.0f);
  // The two times are 0.02 s apart, one frame at 50 frames a second.
  EXPECT_GT(Moved(early, game::ShiverRope(straight, 0.32, 1.0f)), 0.0f) << "it moves from frame to frame";
  EXPECT_TRUE(game::ShiverRope({}, 0.3, 1.0f).empty());
}

TEST_F(RopeShiver, TheDrawnRopeShiversOnlyWhileItsTruckReels) {
  render::NullRenderer renderer;
  render::RenderSystem& rendering = render::RenderSystem::Of(World());
  rendering.SetRenderer(&renderer);
  BuildLevel("levels/templates/level_01.json");
  Attach(0, 0);
  // Returns a copy, so that one frame's points can be kept and compared after later draws have
  // refilled the list.
  const auto drawn = [&] {
    rendering.Draw();
    const render::DrawList& list = renderer.CurrentList();
    EXPECT_EQ(list.ropes.size(), 1u);
    const std::span<const Vec3> points = list.RopePoints(list.ropes.front());
    return std::vector<Vec3>(points.begin(), points.end());
  };
  const std::vector<Vec3> still = drawn();
  const std::span<const Vec3> simulated = Level().GetComponentInChildren<WrappingRope>()->Points();
  // Exact equality also means that a resting rope is not split into extra pieces.
  EXPECT_EQ(still, std::vector<Vec3>(simulated.begin(), simulated.end())) << "a standing truck's rope is drawn as simulated";
  Hold();
  Step(5);
  // Without a real pull the height check below would say nothing about reeling.
  ASSERT_GT(TowAt(0).PullSpeed(), 0.0f);
  std::vector<float> heights;
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<Vec3> rope = drawn();
    heights.push_back(rope[rope.size() / 2].y);
    Step();
  }
  // One differing pair is enough, since a swinging point may pass the same height in two frames.
  EXPECT_TRUE(heights[0] != heights[1] || heights[1] != heights[2]) << "the reeled rope's middle moves as it is drawn";
  // The renderer is a local of this test while the world belongs to the fixture, so it has to be
  // unhooked before it goes out of scope.
  rendering.SetRenderer(nullptr);
}

}  // namespace
}  // namespace tl::testing
