// The bot's look ahead: ground rectangles that overlap, and on the cross-traffic level a watch that waits
// while holding would run the car into a taxi, holds in the gap, and foresees taxis not on the road yet that
// come at the car from nearby, across its way or head on.
#include "game/autoplay/autoplay_watch.h"
#include "game/towing/tow.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

TEST(GroundBoxes, OverlapAsRectanglesDo) {
  const GroundBox unit{{0, 0}, {0, 1}, {0.5f, 1.0f}};  // 1 wide (x), 2 long (z)
  const Vec2 diagonal = glm::normalize(Vec2(1, 1));
  struct Case {
    GroundBox other;
    float margin;
    bool overlaps;
  };
  const Case cases[] = {
      {{{0.9f, 0}, {0, 1}, {0.5f, 1.0f}}, 0.0f, true},    // side by side, overlapping
      {{{1.1f, 0}, {0, 1}, {0.5f, 1.0f}}, 0.0f, false},   // a gap of 0.1
      {{{1.1f, 0}, {0, 1}, {0.5f, 1.0f}}, 0.06f, true},   // closed by the margin of both
      {{{0, 1.2f}, {1, 0}, {0.5f, 2.0f}}, 0.0f, true},    // across its end, the long way along x
      {{{0, 2.1f}, {1, 0}, {0.5f, 2.0f}}, 0.0f, false},   // the same, past its end
      {{{1.6f, 1.6f}, diagonal, {0.1f, 0.6f}}, 0.0f, false},  // near the corner, turned, clear of it
      {{{0.8f, 1.0f}, diagonal, {0.1f, 0.6f}}, 0.0f, true},   // turned, reaching over the corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(unit, c.other, c.margin), c.overlaps) << c.other.centre.x << ", " << c.other.centre.y;
    EXPECT_EQ(Overlap(c.other, unit, c.margin), c.overlaps) << "either way round";
  }
}

class CrossTrafficWatch : public TowingWorld {};

TEST_F(CrossTrafficWatch, WaitsWhileATaxiComesAndHoldsInTheGap) {
  SceneObject& level = BuildLevel("levels/templates/level_07.json");
  const double built = World().Time();
  Attach(0, 0);
  HazardWatch watch(level, {&TowAt(0)}, HazardWatch::Settings{});
  ASSERT_TRUE(watch.HasMovingHazards());
  const auto decisionAt = [&](double seconds) {
    PlayUntil([&] { return World().Time() - built >= seconds; }, seconds);
    return watch.ShouldHold();
  };
  // A hold from 2.5 s on meets a taxi in the crossing; one from 4.5 s on passes behind it (see the level tests).
  EXPECT_FALSE(decisionAt(2.5));
  EXPECT_TRUE(decisionAt(4.5));
}

TEST_F(CrossTrafficWatch, ForeseesTaxisThatHaveNotShownUp) {
  SceneObject& level = BuildLevel("levels/templates/level_07.json");
  const double built = World().Time();
  Attach(0, 0);
  HazardWatch watch(level, {&TowAt(0)}, HazardWatch::Settings{});
  // The second taxi shows up at 4.5 s; from its usual start it comes by long after the car has crossed, but
  // from a start just short of the crossing it drives into the car's way.
  PlayUntil([&] { return World().Time() - built >= 4.4; }, 4.4);
  EXPECT_TRUE(watch.ShouldHold());
  Transform& start = Named("Start", &level).GetTransform();
  start.SetPosition({-5.0f, 0.0f, 7.6f});
  EXPECT_FALSE(watch.ShouldHold());
  // With the lane running past the car where it stands, across it or head on, the taxi hits it whether
  // it is reeled or left: the bot pushes on.
  Transform& end = Named("End", &level).GetTransform();
  const std::pair<Vec3, Vec3> pastTheCar[] = {{{-6, 0, 12.5f}, {18, 0, 12.5f}}, {{0, 0, 2}, {0, 0, 30}}};
  for (const auto& [from, to] : pastTheCar) {
    start.SetPosition(from);
    end.SetPosition(to);
    EXPECT_TRUE(watch.ShouldHold()) << from.x << ", " << from.z;
  }
}

}  // namespace
}  // namespace tl::testing
