// The hazard levels played through scripted touches: each is lost through the game's failure by a wrong
// pairing or a badly timed hold, and the timing levels are won by a well timed one.
#include <algorithm>
#include <string>

#include "game/hazards/dummy_car.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

struct Play {
  const char* level;
  /// For each tow, the car its hook is dropped on.
  std::vector<int> pairing;
  /// When the finger goes down, seconds after the level was built.
  double holdAt;
  bool wins;
};

void PrintTo(const Play& play, std::ostream* out) {
  *out << play.level << " hold at " << play.holdAt << " s";
}

class HazardLevel : public TowingWorld, public ::testing::WithParamInterface<Play> {
 protected:
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

TEST_P(HazardLevel, EndsAsPlayed) {
  const Play& play = GetParam();
  BuildLevel(std::string("levels/templates/") + play.level);
  const double built = World().Time();
  Record(game->onFail, "fail");
  Record(game->onComplete, "complete");
  for (size_t tow = 0; tow < play.pairing.size(); ++tow) Attach(tow, static_cast<size_t>(play.pairing[tow]));
  ASSERT_LE(World().Time() - built, play.holdAt) << "the hooks took longer to place than the wait";
  PlayUntil([&] { return World().Time() - built >= play.holdAt; }, play.holdAt);
  Hold();
  ASSERT_TRUE(PlayUntilTheEnd(30.0));
  PlayUntil([] { return false; }, 1.5);  // a second failure would come a second after the first
  if (play.wins) {
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    return;
  }
  EXPECT_EQ(events, std::vector<std::string>{"fail"});
  size_t broken = 0;
  for (size_t car = 0; car < play.pairing.size(); ++car) broken += CarAt(car).Broken() ? 1 : 0;
  EXPECT_GE(broken, 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, HazardLevel, ::testing::Values(
    // A car held across the lane as a taxi comes is hit; held in the gap it gets through.
    Play{"level_07.json", {0}, 2.5, false}, Play{"level_07.json", {0}, 4.5, true},
    Play{"level_08.json", {0}, 3.0, false}, Play{"level_08.json", {0}, 3.75, true},
    // The straight pairing pulls the far car through the lake.
    Play{"level_09.json", {0, 1}, 1.5, false}, Play{"level_09.json", {1, 0}, 1.5, true},
    // Crossed, the far car's rope does not catch the pole and the cars meet.
    Play{"level_10.json", {1, 0}, 1.5, false},
    // Off the ferry the car drops into the river.
    Play{"level_11.json", {0}, 1.5, false}, Play{"level_11.json", {0}, 4.0, true},
    Play{"level_12.json", {0}, 5.0, false}, Play{"level_12.json", {0}, 2.0, true},
    // Traffic and two trucks: the listed pairing crosses the ropes and the cars crash into each other; the
    // other pairing still needs a gap in the traffic.
    Play{"level_13.json", {0, 1}, 1.5, false}, Play{"level_13.json", {1, 0}, 2.5, false},
    Play{"level_13.json", {1, 0}, 5.0, true}),
    [](const ::testing::TestParamInfo<Play>& info) {
      const Play& play = info.param;
      const std::string level = play.level;
      std::string name = level.substr(0, level.find('.')) + "_Pairing";
      for (int car : play.pairing) name += std::to_string(car);
      return name + "_HoldAt" + std::to_string(static_cast<int>(play.holdAt * 100)) + (play.wins ? "_Wins" : "_Loses");
    });

}  // namespace
}  // namespace tl::testing
