#pragma once
// Interface rectangles placed over screen points, for a marker that follows something in the world: the
// main camera's world-to-screen point (pixels, y down, z the distance in front of the camera) converted to
// the anchored position (layout units, y up) that puts a rectangle's pivot there, and back.
#include <optional>

#include "platform/core/math.h"

namespace tl::ui {

class RectTransform;

/// The rectangle's pivot on the screen now: pixels from the top-left, y down.
Vec2 PivotOnScreen(const RectTransform& rect);
/// The anchored position that puts the rectangle's pivot on the screen point `screen` (z as the camera
/// gives it). None when the point is behind the camera (z not above 0): it is not to be shown; none too
/// while an ancestor is scaled to nothing, since then no anchored position moves the pivot.
std::optional<Vec2> AnchoredPositionAt(const RectTransform& rect, Vec3 screen);

}  // namespace tl::ui
