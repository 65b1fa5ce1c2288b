#include "platform/ui/screen_placement.h"

#include "platform/ui/rect_transform.h"

namespace tl::ui {

Vec2 PivotOnScreen(const RectTransform& rect) {
  const render::ScreenRect r = rect.ScreenRect();
  return {r.x + r.width * rect.pivot.x, r.y + r.height * (1.0f - rect.pivot.y)};
}

std::optional<Vec2> AnchoredPositionAt(const RectTransform& rect, Vec3 screen) {
  if (!(screen.z > 0.0f)) return std::nullopt;
  // The anchored position is added in canvas units after the ancestors' scales (see RectTransform), so a
  // move of the pivot by some pixels is that many pixels over the canvas scale, y turned up.
  const Vec2 pivot = PivotOnScreen(rect);
  const float scale = rect.CanvasScale();
  return rect.anchoredPosition + Vec2(screen.x - pivot.x, pivot.y - screen.y) / scale;
}

}  // namespace tl::ui
