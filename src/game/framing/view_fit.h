#pragma once
// Where to move a camera so that a set of world points shows inside the part of the screen the interface
// leaves clear. The camera keeps its rotation and lens; it moves along its own axes: sideways, up and back.
#include <vector>

#include "platform/core/math.h"

namespace tl::game {

/// The camera's fixed part: where it looks and how wide.
struct ViewLens {
  Quat rotation{1, 0, 0, 0};
  float verticalFov = 60.0f;  ///< full angle, degrees
  float aspect = 1.0f;        ///< screen width over height
};

/// Fractions of the screen's height (top, bottom) and width (each side) that the points stay out of.
struct ScreenMargins {
  float top = 0.0f;
  float bottom = 0.0f;
  float side = 0.0f;
};

enum class FitMode {
  /// Stay where the camera is when everything shows; otherwise move as little as fits it, never closer.
  KeepView,
  /// Centre the points in the clear part and come as close as fits them (closer or further).
  Centre,
};

/// The world offset to add to the camera's `position` so that every one of `points` shows inside the
/// screen less `margins`. No points, or a lens with no view (angle not in (0, 180) degrees): no move.
Vec3 FitOffset(const std::vector<Vec3>& points, Vec3 position, const ViewLens& lens, const ScreenMargins& margins,
               FitMode mode);

}  // namespace tl::game
