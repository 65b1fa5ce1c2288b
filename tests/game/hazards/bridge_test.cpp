// The moving bridge: a half-turn before every leg, legs of distance / speed.
#include "game/hazards/bridge.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

class BridgeTest : public testing::HeadlessTest {
 protected:
  Bridge& Make(Vec3 holderStart) {
    frameStep = 0.05;
    SceneObject& o = World().BeginBuild("bridge");
    auto& bridge = o.AddComponent<Bridge>();
    bridge._meshHolder = &World().CreateObject("deck", &o);
    bridge._meshHolder->GetTransform().SetPosition(holderStart);
    bridge._point1 = &World().CreateObject("p1", &o);
    bridge._point2 = &World().CreateObject("p2", &o);
    bridge._point2->GetTransform().SetPosition({0, 0, 10});
    bridge._speed = 5.0f;
    World().EndBuild(o);
    return bridge;
  }
};

TEST_F(BridgeTest, TurnsHalfACircleBeforeEachLegAndTakesDistanceOverSpeed) {
  Bridge& bridge = Make({0, 0, 5});
  Step();
  EXPECT_NEAR(bridge._meshHolder->GetTransform().Euler().y, 180.0f, 1e-3f) << "the first half-turn at the first frame";
  Advance(1.0);  // 5 units at 5 a second: at point 1
  EXPECT_NEAR(bridge._meshHolder->GetTransform().Position().z, 0.0f, 1e-4f);
  Step();
  EXPECT_NEAR(bridge._meshHolder->GetTransform().Euler().y, 0.0f, 1e-3f) << "turned again for the second leg";
  Advance(2.0);  // 10 units
  EXPECT_NEAR(bridge._meshHolder->GetTransform().Position().z, 10.0f, 0.3f);
}

TEST_F(BridgeTest, AHolderStartingOnThePointTurnsAgainAtOnce) {
  Bridge& bridge = Make({0, 0, 0});
  Step(3);
  EXPECT_NEAR(bridge._meshHolder->GetTransform().Euler().y, 0.0f, 1e-3f) << "two half-turns";
  EXPECT_GT(bridge._meshHolder->GetTransform().Position().z, 0.0f) << "heading for point 2";
}

// Where the moving part will be, asked ahead of time, is where it gets to: on the leg it is on, past an end and
// back again.
TEST_F(BridgeTest, TheForecastOfTheHolderIsWhereItGoes) {
  Bridge& bridge = Make({0, 0, 5});
  Step();
  const double now = World().Time();
  const std::vector<double> aheads{0.4, 1.0, 1.6, 3.0, 4.4};
  std::vector<float> forecast;
  for (const double ahead : aheads) forecast.push_back(bridge.HolderPositionAt(ahead).z);
  for (size_t i = 0; i < aheads.size(); ++i) {
    Advance(now + aheads[i] - World().Time());
    EXPECT_NEAR(bridge._meshHolder->GetTransform().Position().z, forecast[i], 0.3f) << aheads[i] << " s ahead";
  }
}

}  // namespace
}  // namespace tl::game
