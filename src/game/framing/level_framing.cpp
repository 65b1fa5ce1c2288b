/*
 * Turns a box given by centre and half sizes into eight world corners, and checks those sizes when
 * scene data describes it.
 */
#include "game/framing/level_framing.h"

namespace tl::game {

void LevelFraming::Describe(TypeBuilder<LevelFraming>& type) {
  type.Field("centre", &LevelFraming::centre)
      .Field("extent", &LevelFraming::extent)
      .Check([](LevelFraming& framing, std::string& error) {
        const Vec3& e = framing.extent;
        // A flat box is allowed, but not one without any size on the ground plane.
        if (e.x >= 0.0f && e.y >= 0.0f && e.z >= 0.0f && (e.x > 0.0f || e.z > 0.0f)) return true;
        error = "extent: each half size must be at least 0, and x or z above 0";
        return false;
      });
}

std::array<Vec3, 8> LevelFraming::Corners() const {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs of x, y and z: i = 5 gives (1, -1, 1), which with the default
    // box is the local point (5, 0, 14).
    const Vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    corners[static_cast<size_t>(i)] = GetTransform().TransformPoint(centre + sign * extent);
  }
  return corners;
}

}  // namespace tl::game
