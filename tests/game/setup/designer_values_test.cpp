// The designer values the game's pieces cannot run with (a bridge or a lane that never moves on, a lane
// that never spawns or has nothing to spawn, a negative speed limit) are refused at load, naming file,
// object and field; the least values that make sense are taken.
#include "game/setup/register_types.h"
#include "platform/data/data.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

struct ValueCase {
  const char* name;
  /// The piece's component, as written in a scene file.
  std::string component;
  /// The message, with "<dir>/" standing for the assets folder; empty when the value is taken.
  std::string error;
};

// The piece under test with the objects its required references point to.
std::string SceneWith(const std::string& component) {
  return R"({"objects": [
    {"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2"}, {"id": "deck", "name": "Deck"},
    {"id": "rope", "name": "Rope"},
    {"id": "hook", "name": "Hook", "components": [{"type": "Anchor", "_ropeObject": {"ref": "rope"}}]},
    {"name": "Piece", "components": [)" + component + "]}]}";
}

constexpr const char* kBridge = R"({"type": "Bridge", "_meshHolder": {"ref": "deck"}, "_point1": {"ref": "p1"},
                                    "_point2": {"ref": "p2"}, )";
constexpr const char* kLane = R"({"type": "DummyCarController", "_startPoint": {"ref": "p1"}, "_endPoint": {"ref": "p2"}, )";
constexpr const char* kTemplates = R"("_dummyCarPrefabs": [{"template": "templates/car.json"}], )";
constexpr const char* kTow = R"({"type": "Tow", "_anchor": {"ref": "hook", "component": "Anchor"},
                                 "_handle": {"ref": "p1"}, "_handleTip": {"ref": "p2"}, )";

const ValueCase kCases[] = {
    {"BridgeStandingStill", std::string(kBridge) + R"("_speed": 0})",
     "<dir>/scenes/piece.json: Piece: Bridge._speed: must be above 0, got 0"},
    {"BridgeBackwards", std::string(kBridge) + R"("_speed": -1.5})",
     "<dir>/scenes/piece.json: Piece: Bridge._speed: must be above 0, got -1.5"},
    {"LaneWithoutAPeriod", std::string(kLane) + kTemplates + R"("_spawnPeriod": 0})",
     "<dir>/scenes/piece.json: Piece: DummyCarController._spawnPeriod: must be above 0, got 0"},
    {"LaneStandingStill", std::string(kLane) + kTemplates + R"("_speed": 0})",
     "<dir>/scenes/piece.json: Piece: DummyCarController._speed: must be above 0, got 0"},
    {"LaneWithoutTemplates", std::string(kLane) + R"("_dummyCarPrefabs": []})",
     "<dir>/scenes/piece.json: Piece: DummyCarController: _dummyCarPrefabs: a lane needs at least one car template"},
    {"LaneLeftAtItsTemplates", std::string(kLane) + R"("_spawnPeriod": 3})",
     "<dir>/scenes/piece.json: Piece: DummyCarController: _dummyCarPrefabs: a lane needs at least one car template"},
    {"TowReelingBackwards", std::string(kTow) + R"("_maxPullSpeed": -2})",
     "<dir>/scenes/piece.json: Piece: Tow._maxPullSpeed: must be at least 0, got -2"},
    {"CarWithANegativeLimit", R"({"type": "TargetCar", "_maxSpeed": -0.5})",
     "<dir>/scenes/piece.json: Piece: TargetCar._maxSpeed: must be at least 0, got -0.5"},
    {"TowThatDoesNotReel", std::string(kTow) + R"("_maxPullSpeed": 0})", ""},
    {"CarHeldStill", R"({"type": "TargetCar", "_maxSpeed": 0})", ""},
    {"SlowLaneAndBridge", std::string(kLane) + kTemplates + R"("_spawnPeriod": 0.01, "_speed": 0.01}, )" + kBridge +
                              R"("_speed": 0.01})",
     ""},
};

class DesignerValues : public DataTest, public ::testing::WithParamInterface<ValueCase> {
 protected:
  DesignerValues() {
    game::RegisterAllTypes();
    Write("templates/car.json", R"({"name": "Car", "components": [{"type": "DummyCar"}]})");
  }
};

TEST_P(DesignerValues, OutOfRangeIsADataErrorAtLoad) {
  const ValueCase& c = GetParam();
  Write("scenes/piece.json", SceneWith(c.component));
  const int errorsBefore = data::ErrorCount();
  const bool built = data::BuildScene(World(), "scenes/piece.json");
  if (c.error.empty()) {
    EXPECT_TRUE(built) << LastError();
    EXPECT_EQ(data::ErrorCount(), errorsBefore);
    return;
  }
  EXPECT_FALSE(built);
  std::string expected = c.error;
  expected.replace(expected.find("<dir>"), 5, Root());
  EXPECT_EQ(LastError(), expected);
}

INSTANTIATE_TEST_SUITE_P(Pieces, DesignerValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::testing
