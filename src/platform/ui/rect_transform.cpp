#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/live_list.h"
#include "platform/core/runtime.h"
#include "platform/ui/canvas.h"

namespace tl::ui {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

CanvasRect RectTransform::LayoutIn(const CanvasRect& parent) const {
  const Vec2 lower = parent.min + anchorMin * parent.size;
  const Vec2 upper = parent.min + anchorMax * parent.size;
  const Vec2 size = (upper - lower) + sizeDelta;
  const Vec2 pivotPoint = lower + (upper - lower) * pivot + anchoredPosition;
  return {pivotPoint - size * pivot, size};
}

namespace {

struct Placed {
  CanvasRect rect;
  const Canvas* canvas = nullptr;
};

/// Lays the element out through its ancestors, applying each element's local scale about its own pivot.
Placed Place(const SceneObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return {canvas->Rect(), canvas};
  const SceneObject* parent = object.Parent();
  Placed placed = parent ? Place(*parent) : Placed{{{0, 0}, {0, 0}}, nullptr};
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return placed;  // a plain object passes its parent's rectangle on
  CanvasRect own = rect->LayoutIn(placed.rect);
  const Vec3 scale = object.GetTransform().LocalScale();
  const Vec2 pivotPoint = own.min + own.size * rect->pivot;
  const Vec2 scaled = own.size * Vec2(scale.x, scale.y);
  own.min = pivotPoint - scaled * rect->pivot;
  own.size = scaled;
  placed.rect = own;
  return placed;
}

}  // namespace

float RectTransform::CanvasScale() const {
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

render::ScreenRect RectTransform::ScreenRect() const {
  const Placed placed = Place(Object());
  const float scale = placed.canvas ? placed.canvas->ScaleFactor() : 1.0f;
  const float screenHeight = static_cast<float>(app::ScreenHeight());
  const CanvasRect& r = placed.rect;
  return {r.min.x * scale, screenHeight - (r.min.y + r.size.y) * scale, r.size.x * scale, r.size.y * scale};
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float byWidth = std::log2(static_cast<float>(app::ScreenWidth()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(app::ScreenHeight()) / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

CanvasRect Canvas::Rect() const {
  const float scale = ScaleFactor();
  return {{0.0f, 0.0f}, {static_cast<float>(app::ScreenWidth()) / scale, static_cast<float>(app::ScreenHeight()) / scale}};
}

void Canvas::OnCreate() {
  static uint64_t made = 0;
  creationNumber_ = ++made;
}

void Canvas::OnEnable() { LiveList<Canvas>::Of(GetRuntime()).Add(*this); }
void Canvas::OnDisable() { LiveList<Canvas>::Of(GetRuntime()).Remove(*this); }

std::vector<Canvas*> OpenCanvases(Runtime& runtime) {
  std::vector<Canvas*> canvases = LiveList<Canvas>::Of(runtime).Items();
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationNumber() < b->CreationNumber();
  });
  return canvases;
}

}  // namespace tl::ui
