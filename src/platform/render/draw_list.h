#pragma once

#include <span>
#include <variant>
#include <vector>

#include "platform/render/draw_types.h"

namespace tl::render {

using InterfaceDraw = std::variant<RectDraw, ImageDraw, TextDraw, ClipPush, ClipPop>;

/// Everything one frame draws: the setup, the 3D draws by kind, and the interface layer in call order.
/// Building it touches no GPU; a renderer consumes it at the end of the frame.
struct DrawList {
  FrameSetup setup{};
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<RopeDraw> ropes;
  std::vector<Vec3> ropePoints;  ///< the points of every rope, back to back
  std::vector<ParticleDraw> particles;
  std::vector<ShadowDraw> shadows;
  std::vector<InterfaceDraw> interface;

  /// Empties every list but keeps the memory, so a steady frame allocates nothing.
  void Clear();
  /// Appends a rope through `points` (fewer than two points draw nothing).
  void AddRope(std::span<const Vec3> points, float radius, Color color);
  std::span<const Vec3> RopePoints(const RopeDraw& rope) const;
};

}  // namespace tl::render
