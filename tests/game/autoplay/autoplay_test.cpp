// The level-playing bot wins every level the game ships, through the game's main scene and scripted touches.
#include <sstream>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_report.h"
#include "game/flow/level_controller.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class Autoplay : public TowingWorld {
 protected:
  Autoplay() : TowingWorld(Services::MainScene) {}
};

TEST_F(Autoplay, WinsEveryShippedLevel) {
  const size_t shipped = LevelController::Instance()->levels.size();
  ASSERT_GE(shipped, 13u);  // the towing levels and the hazard levels
  std::ostringstream report;
  const std::vector<LevelOutcome> outcomes = RunAutoplay(World(), AutoplayOptions{}, report);
  ASSERT_EQ(outcomes.size(), shipped) << report.str();
  for (const LevelOutcome& outcome : outcomes) {
    EXPECT_TRUE(outcome.won) << report.str();
    EXPECT_EQ(outcome.pairing.size(), outcome.won ? outcome.pairing.size() : 0u);
  }
  EXPECT_NE(report.str().find("Level 1 \"Straight Road\": won with Tow 1 -> Car 1 after 1 try"), std::string::npos)
      << report.str();
}

TEST_F(Autoplay, RetriesOtherPairingsUntilTheRopesDoNotCross) {
  AutoplayOptions options;
  options.levels = 2;
  std::ostringstream report;
  const std::vector<LevelOutcome> outcomes = RunAutoplay(World(), options, report);
  ASSERT_EQ(outcomes.size(), 2u) << report.str();
  // The cars of "Two Lanes" are listed far side first: the level's own order crosses the ropes, the cars
  // collide and the level is lost; the second pairing wins.
  EXPECT_EQ(outcomes[1].tries, 2);
  EXPECT_EQ(outcomes[1].pairing, (std::vector<int>{1, 0}));
  EXPECT_EQ(DescribePairing(outcomes[1].pairing), "Tow 1 -> Car 2, Tow 2 -> Car 1");
  // The lost try is reported with what ended it, and shows the level losable.
  ASSERT_EQ(outcomes[1].lostTries.size(), 1u);
  EXPECT_EQ(outcomes[1].lostTries[0].end, TryEnd::OtherCar);
  ASSERT_TRUE(outcomes[1].losing.has_value());
  EXPECT_EQ(outcomes[1].losing->pairing, (std::vector<int>{0, 1}));
  EXPECT_NE(report.str().find("  try 1, Tow 1 -> Car 1, Tow 2 -> Car 2: crashed into another car\n"),
            std::string::npos)
      << report.str();
  // "Straight Road" has one truck on an empty road: nothing loses it, and the report says so.
  EXPECT_FALSE(outcomes[0].losing.has_value());
  EXPECT_NE(report.str().find("Won 2 of 2 levels, 1 at the first try; 1 shown losable (not: 1)."), std::string::npos)
      << report.str();
}

class AutoplayCrossTraffic : public TowingWorld {
 protected:
  AutoplayCrossTraffic() : TowingWorld(Services::MainScene, "", 7) {}
};

TEST_F(AutoplayCrossTraffic, ShowsATimingLevelLosableByAHoldWithoutPauses) {
  AutoplayOptions options;
  options.levels = 1;
  std::ostringstream report;
  const std::vector<LevelOutcome> outcomes = RunAutoplay(World(), options, report);
  ASSERT_EQ(outcomes.size(), 1u) << report.str();
  EXPECT_TRUE(outcomes[0].won) << report.str();
  ASSERT_TRUE(outcomes[0].losing.has_value()) << report.str();
  EXPECT_EQ(outcomes[0].losing->end, TryEnd::Traffic) << report.str();
  EXPECT_NE(outcomes[0].losing->timing.find("holding without a pause"), std::string::npos) << report.str();
}

// A level no try wins says so, and when every try ended alike (one hold reels two cars into one sliding
// hole) it names the one cause.
TEST(AutoplayReport, ALevelNoTryWinsNamesWhatEndedEveryTry) {
  LevelOutcome outcome;
  outcome.levelNumber = 12;
  outcome.levelName = "Sliding Hole";
  outcome.tries = 2;
  outcome.lostTries = {{1, {0, 1}, "waiting for gaps", TryEnd::Hole}, {2, {1, 0}, "waiting for gaps", TryEnd::Hole}};
  std::ostringstream alike;
  PrintOutcome(outcome, AutoplayOptions{}, alike);
  EXPECT_NE(alike.str().find("Level 12 \"Sliding Hole\": not won after 2 tries"), std::string::npos) << alike.str();
  EXPECT_NE(alike.str().find("  try 2, Tow 1 -> Car 2, Tow 2 -> Car 1, waiting for gaps: fell into a hole\n"),
            std::string::npos)
      << alike.str();
  EXPECT_NE(alike.str().find("  every pairing and timing ended the same way: fell into a hole\n"), std::string::npos)
      << alike.str();

  outcome.lostTries[1].end = TryEnd::Stuck;
  std::ostringstream mixed;
  PrintOutcome(outcome, AutoplayOptions{}, mixed);
  EXPECT_EQ(mixed.str().find("the same way"), std::string::npos) << mixed.str();
  EXPECT_NE(mixed.str().find(": stuck: nothing moved for 5.0 s\n"), std::string::npos) << mixed.str();
}

}  // namespace
}  // namespace tl::testing
