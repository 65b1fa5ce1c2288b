// Traffic lanes: spawning rhythm, speed-based drives, the end point read at spawn, halting.
#include <algorithm>

#include "game/hazards/dummy_car.h"
#include "game/hazards/register_hazard_types.h"
#include "support/code_template.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Runs traffic lanes towards an end at x = 20 and checks their cars against simple sums of speed
// and time. Lane() sets up a controller before its creation step; after that its timer spawns cars
// into _dummyCars as the tests advance the clock. The lanes in a test share one start and one end
// object, so moving the end touches every lane. Forecasts, halting and a lane with no templates
// are checked against that same list.
class TrafficTest : public testing::HeadlessTest {
 protected:
  TrafficTest() {
    RegisterHazardTypes();  // the lane's timer calls its spawner by name
    frameStep = 0.05;
    start = &World().CreateObject("start");
    end = &World().CreateObject("end");
    end->GetTransform().SetPosition({20, 0, 0});
  }
  DummyCarController& Lane(const std::string& name, float delay, float period, float speed) {
    SceneObject& o = World().BeginBuild(name);
    auto& lane = o.AddComponent<DummyCarController>();
    // The template is a bare object with a DummyCar, enough for driving and being hit.
    lane._dummyCarPrefabs = {testing::MakeTemplate<DummyCar>("car", [](SceneObject& root) { root.AddComponent<DummyCar>(); })};
    lane._startPoint = start;
    lane._endPoint = end;
    lane._initialDelay = delay;
    lane._spawnPeriod = period;
    lane._speed = speed;
    World().EndBuild(o);
    return lane;
  }
  SceneObject* start = nullptr;
  SceneObject* end = nullptr;
};

TEST_F(TrafficTest, CarsSpawnOnTheRhythmFaceTheEndAndVanishThere) {
  DummyCarController& lane = Lane("lane", 1.0, 2.0, 10.0f);
  // One frame short of the one-second delay; the next advance goes just past it.
  Advance(0.95);
  EXPECT_TRUE(lane._dummyCars.empty());
  Advance(0.1);
  ASSERT_EQ(lane._dummyCars.size(), 1u) << "the first car comes after the initial delay";
  // A Ref, since the car destroys itself on arrival and is then expected to read as false.
  Ref<DummyCar> first = lane._dummyCars[0];
  EXPECT_EQ(&first->Object().Parent()->GetComponent<DummyCarController>()->Object(), &lane.Object());
  EXPECT_NEAR(first->GetTransform().Forward().x, 1.0f, 1e-4f) << "turned once to face the end";
  Advance(1.0);  // t = 2.05: halfway
  // One second at 10 units a second; the 0.6 tolerance allows for one frame's travel of 0.5.
  EXPECT_NEAR(first->GetTransform().Position().x, 10.0f, 0.6f);
  Advance(1.1);  // t = 3.15: the second car is out, the first has arrived and gone (20 units at 10 a second)
  EXPECT_FALSE(first);
  EXPECT_EQ(lane._dummyCars.size(), 1u);
}

// The lane answers where its cars will be, those out and those still to come, as the bot asks before it holds.
TEST_F(TrafficTest, TheForecastOfTheCarsIsWhereTheyAre) {
  DummyCarController& lane = Lane("lane", 1.0, 1.5, 8.0f);
  Advance(1.3);
  ASSERT_EQ(lane._dummyCars.size(), 1u);
  // The order of the forecast need not match the lane's list, so both sides are sorted before they
  // are compared pair by pair.
  const auto sorted = [](std::vector<float> xs) {
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const double now = World().Time();
  // A drive takes 20 / 8 = 2.5 s and cars start at 1.0, 2.5 and 4.0. From 1.3, the looks ahead
  // cover one car on its way, then two at once, and at 4.8 the first gone with a third just out.
  const std::vector<double> aheads{0.5, 1.0, 2.0, 3.5};
  std::vector<std::vector<float>> forecasts;
  for (const double ahead : aheads) {
    std::vector<float> xs;
    for (const DummyCarController::Forecast& car : lane.CarsAt(ahead)) xs.push_back(car.position.x);
    forecasts.push_back(sorted(xs));
  }
  for (size_t i = 0; i < aheads.size(); ++i) {
    // Advances by what is left to the target time, so frame rounding does not pile up from one
    // look to the next.
    Advance(now + aheads[i] - World().Time());
    std::vector<float> seen;
    for (const Ref<DummyCar>& car : lane._dummyCars) seen.push_back(car->GetTransform().Position().x);
    seen = sorted(seen);
    // Has to stop the test on a mismatch, as the loop below indexes both lists by the same k.
    ASSERT_EQ(forecasts[i].size(), seen.size()) << aheads[i] << " s ahead";
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_NEAR(forecasts[i][k], seen[k], 0.6f) << aheads[i] << " s ahead";
  }
  lane.Stop();
  EXPECT_EQ(lane.CarsAt(5.0).size(), lane._dummyCars.size()) << "a stopped lane spawns nothing more; its cars stand";
}

TEST_F(TrafficTest, TheEndPointIsReadWhenACarSpawns) {
  DummyCarController& lane = Lane("lane", 0.0, 10.0, 5.0f);
  Step(2);
  ASSERT_EQ(lane._dummyCars.size(), 1u);
  // The car is already out. After 3 s at 5 it should be at 15; had it followed the moved end, x
  // would be below zero.
  end->GetTransform().SetPosition({-20, 0, 0});
  Advance(3.0);
  ASSERT_EQ(lane._dummyCars.size(), 1u);
  EXPECT_NEAR(lane._dummyCars[0]->GetTransform().Position().x, 15.0f, 0.5f) << "still heading to the old end";
}

TEST_F(TrafficTest, AHitHaltsThatLaneOnlyAndForGood) {
  DummyCarController& lane = Lane("lane", 0.0, 1.0, 2.0f);
  DummyCarController& other = Lane("other", 0.0, 1.0, 2.0f);
  Advance(2.5);
  // Cars left at 0, 1 and 2 s, and a drive takes 20 / 2 = 10 s, so none has arrived yet.
  ASSERT_EQ(lane._dummyCars.size(), 3u);
  lane._dummyCars[1]->Hit();
  std::vector<Vec3> halted;
  for (const auto& car : lane._dummyCars) halted.push_back(car->GetTransform().Position());
  // Twice the length of a full drive, so a car still moving would have left the list.
  Advance(20.0);
  ASSERT_EQ(lane._dummyCars.size(), 3u) << "halted cars never reach the end";
  for (size_t i = 0; i < halted.size(); ++i) EXPECT_EQ(lane._dummyCars[i]->GetTransform().Position(), halted[i]);
  EXPECT_FALSE(lane.IsInvoking("SpawnDummyCar"));
  EXPECT_TRUE(other.IsInvoking("SpawnDummyCar"));
  EXPECT_GT(other._dummyCars.size(), 3u);
  lane.Stop();  // again: nothing changes
  EXPECT_EQ(lane._dummyCars.size(), 3u);
}

TEST_F(TrafficTest, ALaneWithoutTemplatesSaysSoAndStops) {
  DummyCarController& lane = Lane("lane", 0.0, 1.0, 2.0f);
  lane._dummyCarPrefabs.clear();
  // Time for several spawns at one a second; a single error in the log shows that the timer ended
  // after the first.
  Advance(3.0);
  EXPECT_EQ(CountLogged(LogKind::Error, "has no car templates"), 1);
  EXPECT_TRUE(lane._dummyCars.empty());
}

}  // namespace
}  // namespace tl::game
