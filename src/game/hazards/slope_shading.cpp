/*
 * Tints a block by its tilt, once, at Start. Shaded turns the up axis into a brightness factor,
 * and the edge strips then derive their colour from the already shaded surface, so the surface has
 * to be coloured first.
 */
#include "game/hazards/slope_shading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {
render::Color Scaled(render::Color colour, float by) { return {colour.r * by, colour.g * by, colour.b * by, colour.a}; }
}  // namespace

void SlopeShading::Describe(TypeBuilder<SlopeShading>& type) {
  type.Field("_surface", &SlopeShading::_surface)
      .Field("_edges", &SlopeShading::_edges)
      .Field("slopeDarkening", &SlopeShading::slopeDarkening)
      .Range(0.0f, 1.0f)
      .Field("edgeShade", &SlopeShading::edgeShade)
      .Range(0.0f, 1.0f);
}

render::Color SlopeShading::Shaded(render::Color colour, Vec3 up) const {
  // The absolute value makes an upside-down block count as level. The clamp keeps a rounding error
  // from making the square root's argument negative.
  const float level = std::clamp(std::abs(up.y), 0.0f, 1.0f);
  const float sine = std::sqrt(1.0f - level * level);
  // With up.y = 0.8 the sine is 0.6, so a slopeDarkening of 0.6 leaves 1 - 0.36 = 0.64 of the
  // brightness.
  return Scaled(colour, 1.0f - slopeDarkening * sine);
}

render::Color SlopeShading::EdgeOf(render::Color colour) const { return Scaled(colour, edgeShade); }

void SlopeShading::Start() {
  if (!_surface) return;
  // Replaces the colour it reads, so running this twice would darken the block twice.
  _surface->color = Shaded(_surface->color, SafeNormalize(GetTransform().Up()));
  for (render::MeshRenderer* edge : _edges)
    if (edge) edge->color = EdgeOf(_surface->color);
}

}  // namespace tl::game
