/*
 * Gives a car its colour once, as it starts. Start finds the first car of the row and this car's
 * place in it, ColourFor hashes that position and the frame into a palette index, and RoofShade
 * lightens the result for the roof. The cars share no state: those starting on the same frame each
 * work out the same base index and differ by their place alone.
 */
#include "game/towing/car_paint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {
constexpr float kRoofLightening = 0.3f;

/// Spreads neighbouring inputs over the whole range (a 64-bit finaliser).
uint64_t Mix(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ull;
  return value ^ (value >> 33);
}

/// A position to a tenth of a unit, as a whole number that wraps instead of overflowing.
uint64_t Cell(float coordinate) {
  if (!std::isfinite(coordinate)) return 0;
  // 1.26 becomes 13, and -1.26 wraps to 2^64 - 13. The fmod keeps the product within ten million,
  // which lround can return.
  return static_cast<uint64_t>(static_cast<int64_t>(std::lround(std::fmod(coordinate, 1.0e6f) * 10.0f)));
}
}  // namespace

void CarPaint::Describe(TypeBuilder<CarPaint>& type) {
  type.Field("palette", &CarPaint::palette).Field("_panels", &CarPaint::_panels).Field("_roof", &CarPaint::_roof);
}

render::Color CarPaint::ColourFor(Vec3 rowStart, uint64_t frame, std::size_t place) const {
  if (palette.empty()) return {};
  const uint64_t key = Mix(Mix(Mix(Cell(rowStart.x)) ^ Cell(rowStart.z)) ^ frame);
  // With 5 colours and a key that leaves 3, places 0, 1 and 2 take colours 3, 4 and 0. Reducing
  // the key before adding keeps the sum from wrapping, which would break that sequence.
  return palette[(key % palette.size() + place) % palette.size()];
}

render::Color CarPaint::RoofShade(render::Color colour) {
  // Moves a channel 0.3 of the way to 1: 0.5 becomes 0.65, and 1 stays 1.
  const auto lighter = [](float channel) { return channel + (1.0f - channel) * kRoofLightening; };
  return {lighter(colour.r), lighter(colour.g), lighter(colour.b), colour.a};
}

void CarPaint::Start() {
  if (palette.empty()) return;
  const SceneObject* row = Object().Parent();
  std::size_t place = 0;
  Vec3 rowStart = GetTransform().Position();
  if (row && !row->Children().empty()) {
    const std::vector<SceneObject*>& cars = row->Children();
    place = static_cast<std::size_t>(std::find(cars.begin(), cars.end(), &Object()) - cars.begin());
    rowStart = cars.front()->GetTransform().Position();
  }
  const render::Color colour = ColourFor(rowStart, GetRuntime().FrameCount(), place);
  for (render::MeshRenderer* panel : _panels)
    if (panel) panel->color = colour;
  for (render::MeshRenderer* roof : _roof)
    if (roof) roof->color = RoofShade(colour);
}

}  // namespace tl::game
