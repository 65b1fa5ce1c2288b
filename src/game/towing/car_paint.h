#pragma once
// A car's paint: one colour of its palette on its panels, a lighter shade of it on its roof. Which colour is
// fixed by where the first car of its row (its parent's first child) stands, the frame it starts on and its
// place in the row, so a level looks the same on every run, the cars of one row differ while the palette
// lasts, and the traffic passing later varies.
#include <vector>

#include "platform/core/registry.h"
#include "platform/render/render_math.h"

namespace tl::render {
class MeshRenderer;
}  // namespace tl::render

namespace tl::game {

class CarPaint final : public Component {
 public:
  static void Describe(TypeBuilder<CarPaint>& type);

  /// The colours a car may wear; none of them is a tow truck's colour, so paint never hints at a truck.
  std::vector<render::Color> palette;
  /// Painted the chosen colour.
  std::vector<render::MeshRenderer*> _panels;
  /// Painted a lighter shade of it.
  std::vector<render::MeshRenderer*> _roof;

  /// The palette's colour for car `place` (0-based) of a row whose first car stands at `rowStart`, starting
  /// on frame `frame`; white when the palette is empty.
  render::Color ColourFor(Vec3 rowStart, uint64_t frame, std::size_t place) const;
  /// The lighter shade a roof takes of `colour`.
  static render::Color RoofShade(render::Color colour);

  void Start() override;
};

}  // namespace tl::game
