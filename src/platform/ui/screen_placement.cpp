#include "platform/ui/screen_placement.h"

#include "platform/ui/rect_transform.h"

namespace tl::ui {

Vec2 PivotOnScreen(const RectTransform& rect) {
  const render::ScreenRect r = rect.ScreenRect();
  return {r.x + r.width * rect.pivot.x, r.y + r.height * (1.0f - rect.pivot.y)};
}

std::optional<Vec2> AnchoredPositionAt(const RectTransform& rect, Vec3 screen) {
  if (!(screen.z > 0.0f)) return std::nullopt;
  // A unit of anchored position moves the pivot by the ancestors' scales in canvas units (its own scale is
  // about the pivot and does not move it), and a canvas unit is the canvas scale in pixels; y turns up.
  const Vec2 pivot = PivotOnScreen(rect);
  const Vec2 pixelsPerUnit = rect.InheritedScale() * rect.CanvasScale();
  if (pixelsPerUnit.x == 0.0f || pixelsPerUnit.y == 0.0f) return std::nullopt;
  return rect.anchoredPosition + Vec2(screen.x - pivot.x, pivot.y - screen.y) / pixelsPerUnit;
}

}  // namespace tl::ui
