#pragma once

// Internal to platform/render: the geometry of a rope drawn as a round tube.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/draw_types.h"

namespace tl::render {

/// A vertex of the lit mesh program: position, normal, colour (8 bits a channel).
struct LitVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
};

inline constexpr int kRopeSides = 10;

/// Appends a closed-ended tube of `radius` through `points` (repeated points are skipped) to the arrays,
/// in world space. A faint helical stripe in the vertex colours reads as twisted strands.
void AppendRopeTube(std::span<const Vec3> points, float radius, Color color, std::vector<LitVertex>& vertices,
                    std::vector<std::uint32_t>& indices);

}  // namespace tl::render
