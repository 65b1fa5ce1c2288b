#pragma once
// How a truck's rope shows on screen: in the colour its truck and hook share, so crossing ropes can be told
// apart, and never thinner than a phone can show. The rope adapters register their rope with the render
// system as they are enabled and take it away as they are disabled.
#include <algorithm>
#include <functional>

#include "platform/render/render_system.h"

namespace tl {
class Component;
}

namespace tl::game {

class Tow;

/// Rope tubes are never drawn thinner than this (world units): about five pixels across at 540 pixels wide
/// from the game's camera, wide enough that a phone shows the tube's shading and not a flat line.
inline constexpr float kMinimumRopeRadius = 0.11f;

/// Registers the rope simulated beside `adapter`, coloured after `tow`'s hook (a warm yellow without one).
void ShowRope(const Component& adapter, const Tow* tow, std::function<render::RenderSystem::RopeShape()> shape);
void HideRope(const Component& adapter);

/// What a rope simulation (ParticleRope, WrappingRope) shows this frame: nothing once it is gone or off.
template <class Simulation>
render::RenderSystem::RopeShape ShapeOf(const Simulation* rope) {
  if (!rope || !rope->IsActiveAndEnabled()) return {};
  return {rope->Points(), std::max(rope->radius, kMinimumRopeRadius)};
}

}  // namespace tl::game
