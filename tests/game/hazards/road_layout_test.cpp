// The road's width is a field: a level that widens or narrows the shipped road template moves its edge lines,
// kerbs, pavements and trees with the edges and spreads its lane marks, stretching only the asphalt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/setup/register_types.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "support/data_fixture.h"

namespace tl::game {
namespace {

struct WidthCase {
  float width;
  float leftKerb;        // x of the kerb's middle
  float rightTrees;      // x of the row of trees
  float rightLaneMarks;  // x of the lane marks
};

/// A throw-away assets folder holding the game's road template and a level that places it `width` wide.
class RoadWidth : public testing::DataTest {
 protected:
  RoadWidth() {
    RegisterAllTypes();
    const std::filesystem::path assets = std::getenv("TOWLINE_ASSETS");
    std::string error;
    EXPECT_TRUE(data::ReadProject(assets.string(), project, error)) << error;  // the game's layers
    project.assetsRoot = Root();
    data::UseProject(project);
    std::stringstream road;
    road << std::ifstream(assets / "templates/road.json").rdbuf();
    Write("templates/road.json", road.str());
  }

  /// Builds the level and returns its road (nullptr when the level cannot be read).
  SceneObject* Road(float width) {
    Write("levels/road_level.json", R"({ "name": "Level", "children": [ { "template": "templates/road.json",
      "overrides": [ { "component": "RoadLayout", "fields": { "width": )" + std::to_string(width) + " } } ] } ] }");
    const auto level = data::LoadTemplate("levels/road_level.json");
    if (!level) return nullptr;
    SceneObject& holder = World().CreateObject("holder");
    level->Instantiate(&holder);
    return Find("Road");
  }
  float X(const char* name) { return Find(name)->GetTransform().Position().x; }
};

class RoadWidths : public RoadWidth, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(RoadWidths, MoveTheEdgesPiecesAndStretchOnlyTheAsphalt) {
  const WidthCase c = GetParam();
  ASSERT_NE(Road(c.width), nullptr) << LastError();
  EXPECT_NEAR(Find("Asphalt")->GetTransform().LossyScale().x, c.width, 1e-4f);
  EXPECT_NEAR(X("Left Kerb"), c.leftKerb, 1e-4f);
  EXPECT_NEAR(X("Right Kerb"), -c.leftKerb, 1e-4f);
  EXPECT_NEAR(X("Left Line"), -0.5f * c.width + 0.2f, 1e-4f);
  EXPECT_NEAR(X("Right Pavement"), 0.5f * c.width + 1.3f, 1e-4f);
  EXPECT_NEAR(X("Right Trees"), c.rightTrees, 1e-4f);
  EXPECT_NEAR(X("Right Lane Marks"), c.rightLaneMarks, 1e-4f);
  // Sizes stay as drawn: kerbs, trees and lane marks are neither widened nor narrowed.
  EXPECT_NEAR(Find("Left Kerb")->GetTransform().LossyScale().x, 0.3f, 1e-5f);
  for (const SceneObject* tree : Find("Right Trees")->Children()) {
    EXPECT_NEAR(tree->GetTransform().Position().x, c.rightTrees, 1e-4f);
    for (const SceneObject* part : tree->Children()) {
      const Vec3 drawn = part->Name() == "Crown" ? Vec3(1.7f, 1.6f, 1.7f) : Vec3(0.35f, 0.0f, 0.35f);
      EXPECT_NEAR(part->GetTransform().LossyScale().x, drawn.x, 1e-5f) << part->Name();
      EXPECT_NEAR(part->GetTransform().LossyScale().z, drawn.z, 1e-5f) << part->Name();
    }
  }
  for (const SceneObject* mark : Find("Right Lane Marks")->Children())
    EXPECT_NEAR(mark->GetTransform().LossyScale().x, 0.14f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Widths, RoadWidths,
                         ::testing::Values(WidthCase{10.0f, -5.15f, 6.6f, 1.65f},  // as drawn
                                           WidthCase{14.0f, -7.15f, 8.6f, 2.31f},
                                           WidthCase{6.0f, -3.15f, 4.6f, 0.99f}));

TEST_F(RoadWidth, AWidthOutOfRangeIsADataErrorNamingTheLevelTheRoadAndTheField) {
  const int before = data::ErrorCount();
  Road(2.0f);
  EXPECT_EQ(data::ErrorCount(), before + 1);
  EXPECT_NE(LastError().find("levels/road_level.json: Level/Road: RoadLayout.width: must be between 4 and 40"),
            std::string::npos)
      << LastError();
}

}  // namespace
}  // namespace tl::game
