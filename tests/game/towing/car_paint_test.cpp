// Car paint is never a hint: no colour a target car or a passing car may wear comes near the colour of any
// tow truck in the shipped levels, every car wears its palette, and no two cars of a level are alike.
#include <algorithm>
#include <cstdio>
#include <set>

#include "game/flow/level_data.h"
#include "game/towing/car_paint.h"
#include "game/towing/tow.h"
#include "platform/data/data.h"
#include "platform/render/mesh_renderer.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

using game::CarPaint;
using render::Color;

/// Distance in RGB from 0 to about 1.7; two colours closer than this read as the same at a glance.
constexpr float kDistinct = 0.3f;

float Apart(Color a, Color b) { return Length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }
// Rounds each channel to the nearest byte, so 0.5 becomes 80 in hex. The buffer holds exactly the
// hash, six digits and the terminator, which needs channels from 0 to 1. The sets below use this
// text as their key, so colours that round to the same bytes count as one.
std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f));
  return text;
}
// Compares without tolerance: a worn colour must equal its palette entry bit for bit.
bool InPalette(const CarPaint& paint, Color c) {
  for (const Color& p : paint.palette)
    if (p == c) return true;
  return false;
}

class CarPaintTest : public TowingWorld {};

TEST_F(CarPaintTest, NoCarColourComesNearATrucksAndNoTwoCarsOfALevelAreAlike) {
  std::vector<Color> trucks;
  std::vector<Color> palettes;
  std::set<std::string> worn;
  // Trucks and palettes are pooled over the levels and compared after the loop, so a car of one
  // level is also checked against the trucks of the others.
  ForEachShippedLevel([&](const LevelData& level, SceneObject& holder) {
    for (const game::Tow* tow : holder.GetComponentsInChildren<game::Tow>())
      for (const render::MeshRenderer* mesh : tow->Object().GetComponentsInChildren<render::MeshRenderer>())
        if (mesh->Object().Name() == "Cab") trucks.push_back(mesh->color);
    const std::vector<CarPaint*> cars = holder.GetComponentsInChildren<CarPaint>();
    std::set<std::string> inLevel;
    for (const CarPaint* paint : cars) {
      // A failed ASSERT here leaves only this lambda, not the test, so the checks after the loop
      // still run.
      ASSERT_FALSE(paint->palette.empty()) << level.levelName;
      // Takes the whole palette, not just the colour worn now, because another place or frame may
      // pick a different entry.
      palettes.insert(palettes.end(), paint->palette.begin(), paint->palette.end());
      ASSERT_FALSE(paint->_panels.empty()) << level.levelName;
      const Color body = paint->_panels.front()->color;
      EXPECT_TRUE(InPalette(*paint, body)) << level.levelName << ": " << Hex(body);
      for (const render::MeshRenderer* panel : paint->_panels) EXPECT_EQ(panel->color, body) << level.levelName;
      for (const render::MeshRenderer* roof : paint->_roof) EXPECT_EQ(roof->color, CarPaint::RoofShade(body));
      worn.insert(Hex(body));
      inLevel.insert(Hex(body));
    }
    if (!cars.empty()) {
      // Five cars with four colours need four different ones, two cars need two. The size comes
      // from the first car's palette.
      EXPECT_EQ(inLevel.size(), std::min(cars.size(), cars.front()->palette.size())) << level.levelName << ": cars alike";
    }
  });
  for (const char* traffic : {"templates/traffic_car.json", "templates/traffic_van.json"}) {
    const auto source = data::LoadTemplate(traffic);
    ASSERT_TRUE(source) << traffic;
    SceneObject& car = World().CreateObject("traffic");
    ASSERT_TRUE(source->Instantiate(&car)) << traffic;
    const CarPaint* paint = car.GetComponentInChildren<CarPaint>();
    ASSERT_TRUE(paint) << traffic << " is painted from a palette";
    palettes.insert(palettes.end(), paint->palette.begin(), paint->palette.end());
  }
  // With no truck found, by a renamed "Cab" for example, the loops below would pass without
  // comparing anything.
  ASSERT_FALSE(trucks.empty());
  for (const Color& truck : trucks)
    for (const Color& car : palettes) EXPECT_GE(Apart(truck, car), kDistinct) << Hex(car) << " looks like truck " << Hex(truck);
  EXPECT_GE(worn.size(), 3u) << "the shipped levels' cars come in a few colours";
}

TEST_F(CarPaintTest, TheColourFollowsTheRowThePlaceInItAndTheStartingFrame) {
  CarPaint paint;
  paint.palette = {Color::Hex(0xF2F2F2), Color::Hex(0x4A4F57), Color::Hex(0x8E44AD), Color::Hex(0x7FD1AE)};
  EXPECT_EQ(paint.ColourFor({3, 0, 7}, 10, 1), paint.ColourFor({3, 0, 7}, 10, 1)) << "the same car, the same paint";
  std::set<std::string> row;
  for (std::size_t place = 0; place < paint.palette.size(); ++place) row.insert(Hex(paint.ColourFor({3, 0, 7}, 10, place)));
  EXPECT_EQ(row.size(), paint.palette.size()) << "no two cars of a row alike while the palette lasts";
  std::set<std::string> passing;
  // Forty departures from one spot, at frames 0, 240 and so on up to 9360, must between them reach
  // all four colours.
  for (int frame = 0; frame < 40; ++frame) passing.insert(Hex(paint.ColourFor({-18, 0, 0}, static_cast<uint64_t>(frame) * 240, 0)));
  EXPECT_EQ(passing.size(), paint.palette.size()) << "traffic leaving one lane start over time wears every colour";
  EXPECT_EQ(CarPaint{}.ColourFor({1, 2, 3}, 0, 0), Color{}) << "an empty palette leaves white";
  // 1e30 is beyond every built-in integer type's range, and place 7 is past the four entries, so
  // the pick must cope with both.
  EXPECT_TRUE(InPalette(paint, paint.ColourFor({1e30f, 0, -1e30f}, 0, 7))) << "far-off places pick a colour too";
}

}  // namespace
}  // namespace tl::testing
