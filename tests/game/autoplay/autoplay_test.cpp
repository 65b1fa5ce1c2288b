// The level-playing bot wins every level the game ships, through the game's main scene and scripted touches.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_report.h"
#include "game/flow/level_controller.h"
#include "support/test_folder.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

// Loads the game's main scene, so the bot plays through the same LevelController and level list
// that the tests read.
class Autoplay : public TowingWorld {
 protected:
  Autoplay() : TowingWorld(Services::MainScene) {}
};

TEST_F(Autoplay, WinsEveryShippedLevel) {
  const size_t shipped = LevelController::Instance()->levels.size();
  // A lower bound, so that a level list that loads short fails here and cannot pass as a complete
  // win; adding levels needs no change.
  ASSERT_GE(shipped, 13u);  // the towing levels and the hazard levels
  std::ostringstream report;
  // Default options set no count of their own here, and the bot is expected to return one outcome
  // for each level in the list.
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
  // A pairing is indexed by tow and holds the car, both from 0, while the text counts from 1: {1,
  // 0} reads as tow 1 to car 2 and tow 2 to car 1.
  EXPECT_EQ(outcomes[1].pairing, (std::vector<int>{1, 0}));
  EXPECT_EQ(DescribePairing(outcomes[1].pairing), "Tow 1 -> Car 2, Tow 2 -> Car 1");
  // The lost try is reported with what ended it, and shows the level losable.
  ASSERT_EQ(outcomes[1].lostTries.size(), 1u);
  // The index is safe because the size was asserted just above; the same holds for the optional
  // `losing`, asserted before it is read.
  EXPECT_EQ(outcomes[1].lostTries[0].end, TryEnd::OtherCar);
  ASSERT_TRUE(outcomes[1].losing.has_value());
  // The losing try has the level's own order, {0, 1}, which is the pairing the bot tried first.
  EXPECT_EQ(outcomes[1].losing->pairing, (std::vector<int>{0, 1}));
  EXPECT_NE(report.str().find("  try 1, Tow 1 -> Car 1, Tow 2 -> Car 2: crashed into another car\n"),
            std::string::npos)
      << report.str();
  // "Straight Road", the tutorial, has one truck on an empty road: nothing loses it, and the report says
  // it is a tutorial rather than a level that does not bite.
  EXPECT_FALSE(outcomes[0].losing.has_value());
  EXPECT_TRUE(outcomes[0].tutorial);
  EXPECT_NE(report.str().find("  a tutorial: no other pairing or timing lost, and none needs to\n"), std::string::npos)
      << report.str();
  // Level 1 took one try and level 2 took two, so both are won but only one at the first try.
  // Level 2's lost try makes it the one shown losable, and level 1 is listed as the tutorial.
  EXPECT_NE(report.str().find("Won 2 of 2 levels, 1 at the first try; 1 shown losable (tutorial: 1)."),
            std::string::npos)
      << report.str();
}

// The closing count lists the won levels nothing lost, tutorials apart from the others.
TEST(AutoplayReport, TheSummaryListsTutorialsApartFromLevelsNothingLoses) {
  // Builds an outcome with just the fields the summary is tested on. A losable level gets a
  // stand-alone lost try in `losing`, and any other leaves it empty.
  const auto level = [](int64_t number, bool won, bool losable, bool tutorial) {
    LevelOutcome outcome;
    outcome.levelNumber = number;
    outcome.won = won;
    outcome.tries = 1;
    if (losable) outcome.losing = LostTry{1, {0}, "", TryEnd::OtherCar};
    outcome.tutorial = tutorial;
    return outcome;
  };
  struct Case {
    std::vector<LevelOutcome> outcomes;
    const char* summary;
  };
  // Each text is the end of the summary, from the semicolon to the line break, so nothing may
  // follow it. In the third case level 2 was not won, so it appears in neither list and "not"
  // counts only level 1. The fourth has two of each kind and shows the commas between numbers and
  // the semicolon between the groups.
  const Case cases[] = {
      {{level(1, true, true, false), level(2, true, true, false)}, "; 2 shown losable.\n"},
      {{level(1, true, false, true), level(2, true, true, false)}, "; 1 shown losable (tutorial: 1).\n"},
      {{level(1, true, false, false), level(2, false, false, false)}, "; 0 shown losable (not: 1).\n"},
      {{level(1, true, false, true), level(2, true, false, true), level(3, true, false, false),
        level(4, true, false, false)},
       "; 0 shown losable (tutorial: 1, 2; not: 3, 4).\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream summary;
    PrintSummary(c.outcomes, summary);
    EXPECT_NE(summary.str().find(c.summary), std::string::npos) << summary.str();
  }
}

class AutoplayCrossTraffic : public TowingWorld {
 protected:
  AutoplayCrossTraffic() : TowingWorld(Services::MainScene, "", 7) {}
};

// A level can be won and still be shown losable: the outcome must carry both the win and a losing
// try, whose end is a crash with traffic and whose timing text says that the hold had no pauses.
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

/// A copy of the game's assets whose only level has a hole sliding across the whole road between two trucks
/// and their two cars: the one hold reels both cars at once, so no timing takes both past it.
class AssetsWithTwoCarsOverASlidingHole {
 protected:
  // Copies the whole assets folder and changes only the copy, so the shipped templates for trucks,
  // ropes, hooks and cars can be reused. Each file is written through a temporary stream that
  // closes at the end of its statement, before any world loads it.
  AssetsWithTwoCarsOverASlidingHole() {
    namespace fs = std::filesystem;
    fs::copy(std::getenv("TOWLINE_ASSETS"), folder.Path(), fs::copy_options::recursive);
    // Replaces the shipped level order with a single entry, so a run with default options plays
    // this level alone.
    std::ofstream(folder / "levels/level_order.json")
        << R"({ "type": "LevelOrder", "levelOrder": [{ "asset": "levels/data/two_over_a_hole.json" }] })";
    std::ofstream(folder / "levels/data/two_over_a_hole.json") << R"({ "type": "LevelData",
      "levelName": "Two Over a Sliding Hole", "description": "Both cars behind one sliding hole.", "levelIndex": 1,
      "levelObject": { "template": "levels/templates/two_over_a_hole.json" } })";
    // Gives three sibling objects, truck, rope and hook, as JSON joined by commas and ready to
    // stand in a children list. The number n ties them together: truck1 is anchored to hook1,
    // rope1 runs from truck1 to hook1, and hook1 points back to rope1. All three share x, so each
    // rope starts out straight along the road.
    const auto tow = [](int n, float x, const char* colour) {
      const std::string i = std::to_string(n), at = std::to_string(x);
      return R"({ "template": "templates/tow_truck.json", "id": "truck)" + i + R"(", "position": [)" + at +
             R"(, 0, 0], "rotation": [0, 180, 0], "overrides": [
               { "component": "Tow", "fields": { "_anchor": { "ref": "hook)" + i + R"(", "component": "Anchor" } } },
               { "target": "body/cab", "component": "MeshRenderer", "fields": { "color": ")" + colour + R"(" } } ] },
             { "template": "templates/wrapping_rope.json", "id": "rope)" + i + R"(", "position": [)" + at + R"(, 0.8, 0],
               "overrides": [ { "component": "RopeForWrapPoints", "fields": { "_tow": { "ref": "truck)" + i +
             R"(", "component": "Tow" } } },
               { "component": "WrappingRope", "fields": { "backEnd": { "ref": "hook)" + i + R"(" } } } ] },
             { "template": "templates/hook.json", "id": "hook)" + i + R"(", "position": [)" + at +
             R"(, 0.8, 3.5], "rotation": [0, 90, 0],
               "overrides": [ { "component": "Anchor", "fields": { "_ropeObject": { "ref": "rope)" + i + R"(" } } } ] })";
    };
    // The caller picks x to match a truck and z for the distance down the road; the height and the
    // rotation are the same for each car.
    const auto car = [](int n, float x, float z) {
      return R"({ "template": "templates/car.json", "id": "car)" + std::to_string(n) + R"(", "position": [)" +
             std::to_string(x) + ", 0.6, " + std::to_string(z) + R"(], "rotation": [0, 180, 0] })";
    };
    // The road's own ground is switched off, collider and mesh, because GroundWithHoles takes its
    // place; left on, it would cover the hole. _keepUpdated is set as the hole moves. The hole
    // starts at z 7.2, between the trucks at 0 and the cars at 12.5 and 15.5, and slides between x
    // -5.5 and 5.5, past both lanes at -2.5 and 2.5. The cars start 5.3 and 8.3 from its line, so
    // they get there at different moments of one hold.
    std::ofstream(folder / "levels/templates/two_over_a_hole.json") << R"({ "name": "Two Over a Sliding Hole",
      "components": [{ "type": "LevelObject" }],
      "children": [
        { "template": "templates/road.json", "overrides": [
          { "target": "ground", "component": "BoxCollider", "fields": { "enabled": false } },
          { "target": "ground", "component": "MeshRenderer", "fields": { "enabled": false } } ] },
        { "template": "templates/ground_with_holes.json", "overrides": [ { "component": "GroundWithHoles",
          "fields": { "_holes": [{ "ref": "hole", "component": "Hole" }], "_keepUpdated": true } } ] },
        { "template": "templates/hole.json", "id": "hole", "position": [0, 0, 7.2] },
        { "name": "Hole Slider", "components": [{ "type": "Bridge", "_meshHolder": { "ref": "hole" },
            "_point1": { "ref": "left" }, "_point2": { "ref": "right" }, "_speed": 1.6 }],
          "children": [{ "id": "left", "position": [-5.5, 0, 7.2] }, { "id": "right", "position": [5.5, 0, 7.2] }] },
        { "name": "Tows", "components": [{ "type": "TowController" }], "children": [)" +
        tow(1, -2.5f, "#E8553E") + ", " + tow(2, 2.5f, "#3E8EE8") + R"(] },
        { "name": "Cars", "components": [{ "type": "TargetCarController" }], "children": [)" +
        car(1, -2.5f, 12.5f) + ", " + car(2, 2.5f, 15.5f) + "] } ] }";
  }
  TestFolder folder{"towline-sliding-hole"};
};

// The order of the bases matters: the assets come first, so the folder is complete before
// TowingWorld loads from it, and it is removed only after the world is gone.
class AutoplayTwoCarsOverASlidingHole : protected AssetsWithTwoCarsOverASlidingHole, public TowingWorld {
 protected:
  AutoplayTwoCarsOverASlidingHole() : TowingWorld(Services::MainScene, folder.Path().string()) {}
};

TEST_F(AutoplayTwoCarsOverASlidingHole, SaysOneHoldReelsBothCarsIntoTheHole) {
  std::ostringstream report;
  const std::vector<LevelOutcome> outcomes = RunAutoplay(World(), AutoplayOptions{}, report);
  ASSERT_EQ(outcomes.size(), 1u) << report.str();
  EXPECT_FALSE(outcomes[0].won) << report.str();
  EXPECT_TRUE(outcomes[0].slidingHole);
  // Asks for at least one try that ended in the hole. The line after it is the explanation that
  // replaces the plain common cause.
  EXPECT_NE(report.str().find(": fell into a hole\n"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("  lost on every try: one hold reels both cars at once, so no timing takes them past "
                              "the sliding hole one at a time\n"),
            std::string::npos)
      << report.str();
}

// A level no try wins says so, and when every try ended alike it names the one cause; with a sliding hole
// that a car fell into and two or more tows, it says that the one hold reels the cars together instead.
TEST(AutoplayReport, ALevelNoTryWinsNamesWhatEndedEveryTry) {
  // The outcome is filled in by hand and printed directly, with no world behind it. The later
  // parts change this same object, so each builds on the state the one before left.
  LevelOutcome outcome;
  outcome.levelNumber = 12;
  outcome.levelName = "Sliding Hole";
  outcome.tries = 2;
  // Each entry holds the try's number, its pairing, its timing and what ended it. The second
  // prints as "try 2, Tow 1 -> Car 2, Tow 2 -> Car 1, waiting for gaps: fell into a hole".
  outcome.lostTries = {{1, {0, 1}, "waiting for gaps", TryEnd::Hole}, {2, {1, 0}, "waiting for gaps", TryEnd::Hole}};
  std::ostringstream alike;
  PrintOutcome(outcome, AutoplayOptions{}, alike);
  EXPECT_NE(alike.str().find("Level 12 \"Sliding Hole\": not won after 2 tries"), std::string::npos) << alike.str();
  EXPECT_NE(alike.str().find("  try 2, Tow 1 -> Car 2, Tow 2 -> Car 1, waiting for gaps: fell into a hole\n"),
            std::string::npos)
      << alike.str();
  EXPECT_NE(alike.str().find("  every pairing and timing ended the same way: fell into a hole\n"), std::string::npos)
      << alike.str();

  // One differing end is enough to drop the line about a common cause.
  outcome.lostTries[1].end = TryEnd::Stuck;
  std::ostringstream mixed;
  PrintOutcome(outcome, AutoplayOptions{}, mixed);
  EXPECT_EQ(mixed.str().find("the same way"), std::string::npos) << mixed.str();
  EXPECT_NE(mixed.str().find(": stuck: nothing moved for 5.0 s\n"), std::string::npos) << mixed.str();

  // The ends are now Hole, Stuck and OtherCar: a single fall into the hole is enough for the
  // sliding hole explanation, even though the tries ended differently.
  outcome.slidingHole = true;
  outcome.lostTries.push_back({3, {0, 1, 2}, "", TryEnd::OtherCar});
  // All tries get three tows, so the count in the text is "all 3 cars"; with two tows it reads
  // "both cars", as in the played level above.
  for (LostTry& lost : outcome.lostTries) lost.pairing = {0, 1, 2};
  std::ostringstream reeled;
  PrintOutcome(outcome, AutoplayOptions{}, reeled);
  EXPECT_NE(reeled.str().find("  lost on every try: one hold reels all 3 cars at once, so no timing takes them past "
                              "the sliding hole one at a time\n"),
            std::string::npos)
      << reeled.str();

  // slidingHole is still true here, but with a single tow there are no cars to reel together, so
  // the report falls back to the common cause.
  outcome.lostTries = {{1, {0}, "waiting for gaps", TryEnd::Hole}, {2, {0}, "waiting with more room", TryEnd::Hole}};
  std::ostringstream alone;
  PrintOutcome(outcome, AutoplayOptions{}, alone);
  EXPECT_EQ(alone.str().find("reels"), std::string::npos) << "one car alone can be timed past: " << alone.str();
  EXPECT_NE(alone.str().find("every pairing and timing ended the same way: fell into a hole"), std::string::npos)
      << alone.str();
}

}  // namespace
}  // namespace tl::testing
