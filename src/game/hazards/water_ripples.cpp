/*
 * Rolls bands along their local z every frame and recolours them from their new place. The
 * transforms themselves hold the progress: Update reads z, Rolled advances and wraps it, and
 * ColourAt tints the band to match.
 */
#include "game/hazards/water_ripples.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

void WaterRipples::Describe(TypeBuilder<WaterRipples>& type) {
  type.Field("_bands", &WaterRipples::_bands)
      .Field("speed", &WaterRipples::speed)
      .Field("span", &WaterRipples::span).Positive()
      .Field("calm", &WaterRipples::calm)
      .Field("crest", &WaterRipples::crest);
}

float WaterRipples::Rolled(float z, float seconds) const {
  if (!(span > 0.0f)) return z;
  // Wraps in a range that starts at 0, then shifts back. With span 4 and speed 0.4, z = 1.9 after
  // 0.5 s gives fmod(4.1, 4) = 0.1, so the band starts over at -1.9.
  const float from = std::fmod(z + 0.5f * span + speed * seconds, span);
  // fmod keeps the sign of its first argument, so a negative speed can leave a negative remainder;
  // adding span brings it back into range.
  return (from < 0.0f ? from + span : from) - 0.5f * span;
}

render::Color WaterRipples::ColourAt(float z) const {
  const float across = span > 0.0f ? std::clamp(z / span + 0.5f, 0.0f, 1.0f) : 0.5f;
  // Half a sine wave: 0 at either bank, 1 in the middle.
  const float t = std::sin(kPi * across);
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(calm.r, crest.r), mix(calm.g, crest.g), mix(calm.b, crest.b), mix(calm.a, crest.a)};
}

// Colours the bands without waiting for the first regular Update.
void WaterRipples::Start() { Update(); }

void WaterRipples::Update() {
  const float seconds = static_cast<float>(GetRuntime().DeltaTime());
  for (render::MeshRenderer* band : _bands) {
    if (!band) continue;
    Transform& place = band->GetTransform();
    Vec3 local = place.LocalPosition();
    local.z = Rolled(local.z, seconds);
    place.SetLocalPosition(local);
    band->color = ColourAt(local.z);
  }
}

}  // namespace tl::game
