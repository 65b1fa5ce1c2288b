#pragma once
// A moving water surface: bands of lighter water roll across the surface from one bank to the other along
// the object's z, each brightest halfway across and fading into the calm colour at either bank, where it
// starts over.
#include <vector>

#include "platform/core/registry.h"
#include "platform/render/render_math.h"

namespace tl::render {
class MeshRenderer;
}  // namespace tl::render

namespace tl::game {

class WaterRipples final : public Component {
 public:
  static void Describe(TypeBuilder<WaterRipples>& type);

  /// The bands, children of this object.
  std::vector<render::MeshRenderer*> _bands;
  /// Local units a second along z.
  float speed = 0.4f;
  /// Local units from bank to bank; the bands roll within half of it either side of the middle.
  float span = 4.0f;
  /// The surface's colour, which a band fades into at the banks, and its colour halfway across.
  render::Color calm = render::Color::Hex(0x3A8FD0);
  render::Color crest = render::Color::Hex(0x7CC0EA);

  /// Where a band that was at `z` is `seconds` later, within the span.
  float Rolled(float z, float seconds) const;
  /// A band's colour at `z`.
  render::Color ColourAt(float z) const;

  void Start() override;
  void Update() override;
};

}  // namespace tl::game
