#pragma once
// Ground that reads at a glance from above: a tilted block is painted darker the steeper it leans, and its
// edge strips take a darker shade of its colour, so a slope stands apart from the flat ground and the hilltop.
#include <vector>

#include "platform/core/registry.h"
#include "platform/render/render_math.h"

namespace tl::render {
class MeshRenderer;
}  // namespace tl::render

namespace tl::game {

class SlopeShading final : public Component {
 public:
  static void Describe(TypeBuilder<SlopeShading>& type);

  /// The block's own mesh and its edge strips.
  render::MeshRenderer* _surface = nullptr;
  std::vector<render::MeshRenderer*> _edges;
  /// How much darker a surface gets per unit of the sine of its tilt from level.
  float slopeDarkening = 0.6f;
  /// The edges' share of the surface's brightness.
  float edgeShade = 0.72f;

  /// `colour` for a surface whose up axis is `up` (a unit vector).
  render::Color Shaded(render::Color colour, Vec3 up) const;
  /// An edge's colour on a surface of `colour`.
  render::Color EdgeOf(render::Color colour) const;

  void Start() override;
};

}  // namespace tl::game
