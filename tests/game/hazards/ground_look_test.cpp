// How hazards read on screen: water bands roll bank to bank and fade at the banks; slopes are darker the
// steeper they lean, with darker edges.
#include "game/hazards/slope_shading.h"
#include "game/hazards/water_ripples.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

using render::Color;

// Checks the colours and positions that two hazard components give to plain meshes. Each test
// wires the component's private mesh fields between BeginBuild and EndBuild, so they are set
// before its creation step, and runs a frame before reading results. The water test follows two
// bands over time, and the slope test repeats one block at several tilts.
class GroundLookTest : public testing::HeadlessTest {
 protected:
  render::MeshRenderer& Mesh(const char* name, SceneObject* parent, Vec3 at = {0, 0, 0}) {
    SceneObject& o = World().CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(at);
    return o.AddComponent<render::MeshRenderer>();
  }
};

// Compares red, green and blue within 1e-4; alpha is not looked at.
void ExpectColour(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
}

TEST_F(GroundLookTest, WaterBandsRollAcrossStartOverAtTheFarBankAndFadeThere) {
  frameStep = 0.05;
  SceneObject& water = World().BeginBuild("water");
  WaterRipples& ripples = water.AddComponent<WaterRipples>();
  ripples.span = 4.0f;
  ripples.speed = 0.5f;
  render::MeshRenderer& middle = Mesh("band", &water, {0, 0, -1.0f});
  // A span of 4 puts the banks at -2 and 2. In one second at 0.5 this band goes from 1.9 to about
  // 2.4, past the bank, and wraps by a whole span to about -1.6.
  render::MeshRenderer& nearFar = Mesh("band", &water, {0, 0, 1.9f});
  ripples._bands = {&middle, &nearFar};
  World().EndBuild(water);
  Step();
  // Taken after the first frame, so only the next second counts; the 0.03 tolerance is just over
  // one frame's travel, 0.05 * 0.5 = 0.025.
  const float z0 = middle.GetTransform().LocalPosition().z;
  Advance(1.0);
  EXPECT_NEAR(middle.GetTransform().LocalPosition().z, z0 + 0.5f, 0.03f);
  EXPECT_LT(nearFar.GetTransform().LocalPosition().z, -1.5f) << "past the far bank it comes back at the near one";
  ExpectColour(middle.color, ripples.ColourAt(middle.GetTransform().LocalPosition().z), "a band's colour follows it");
  ExpectColour(ripples.ColourAt(-2.0f), ripples.calm, "calm at the near bank");
  ExpectColour(ripples.ColourAt(2.0f), ripples.calm, "calm at the far bank");
  ExpectColour(ripples.ColourAt(0.0f), ripples.crest, "brightest halfway");
  // Eight seconds back at 0.5 is -4, so 1 becomes -3, which wraps by one span to 1 again.
  EXPECT_NEAR(ripples.Rolled(1.0f, -8.0f), 1.0f, 1e-4f) << "a whole span backwards comes back to the start";
}

TEST_F(GroundLookTest, ASlopeIsDarkerTheSteeperItLeansAndItsEdgesDarkerStill) {
  const Color green = Color::Hex(0x7BAF6E);
  struct Case {
    float tilt;
    float brightness;
  };
  // The values fit 1 - 0.6 * sin(tilt) with the sign of the tilt ignored: 30 degrees gives 1 - 0.3
  // = 0.7, and upright gives 0.4.
  for (const Case c : {Case{0.0f, 1.0f}, Case{30.0f, 0.7f}, Case{-30.0f, 0.7f}, Case{90.0f, 0.4f}}) {
    SceneObject& block = World().BeginBuild("block");
    block.GetTransform().SetEuler({c.tilt, 0, 0});
    SlopeShading& shading = block.AddComponent<SlopeShading>();
    shading._surface = &block.AddComponent<render::MeshRenderer>();
    shading._surface->color = green;
    render::MeshRenderer& edge = Mesh("edge", &block);
    shading._edges = {&edge};
    World().EndBuild(block);
    Step();
    const Color lit{green.r * c.brightness, green.g * c.brightness, green.b * c.brightness, 1};
    ExpectColour(shading._surface->color, lit, "the surface");
    // The edge mesh was given no colour of its own, so this value has to come from the already
    // darkened surface, multiplied once more by edgeShade.
    ExpectColour(edge.color, {lit.r * shading.edgeShade, lit.g * shading.edgeShade, lit.b * shading.edgeShade, 1}, "its edge");
    World().Destroy(block);
  }
}

}  // namespace
}  // namespace tl::game
