#pragma once
// How a truck's rope shows on screen: in the colour its truck and hook share, so crossing ropes can be told
// apart, never thinner than a phone can show, and shivering while its truck reels it in taut. The rope adapters register their rope with the render
// system as they are enabled and take it away as they are disabled.
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "platform/render/render_system.h"

namespace tl {
class Component;
}

namespace tl::game {

class Tow;

/// Rope tubes are never drawn thinner than this (world units): about five pixels across at 540 pixels wide
/// from the game's camera, wide enough that a phone shows the tube's shading and not a flat line.
inline constexpr float kMinimumRopeRadius = 0.11f;

/// Most a shivering rope's middle moves from where the simulation has it, world units.
inline constexpr float kShiverAmplitude = 0.05f;

/// The rope through `points` split into pieces no longer than a few tenths of a unit, its inner points moved
/// up or down for a shiver at `time` seconds by up to `strength` (0 to 1) times the amplitude: most in the
/// middle, not at all at the ends.
std::vector<Vec3> ShiverRope(std::span<const Vec3> points, double time, float strength);

/// Registers the rope simulated beside `adapter`, coloured after `tow`'s hook (a warm yellow without one).
/// While `tow` reels in, the rope shows shivering with the reel's speed over its top speed.
void ShowRope(const Component& adapter, const Tow* tow, std::function<render::RenderSystem::RopeShape()> shape);
void HideRope(const Component& adapter);

/// What a rope simulation (ParticleRope, WrappingRope) shows this frame: nothing once it is gone or off.
template <class Simulation>
render::RenderSystem::RopeShape ShapeOf(const Simulation* rope) {
  if (!rope || !rope->IsActiveAndEnabled()) return {};
  return {rope->Points(), std::max(rope->radius, kMinimumRopeRadius)};
}

}  // namespace tl::game
