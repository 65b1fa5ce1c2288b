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

/// A scale and then a shift, from layout units to canvas units.
struct Frame {
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};
  Vec2 Apply(Vec2 p) const { return p * scale + offset; }
  /// This frame after `inner`: a point goes through `inner` first.
  Frame After(const Frame& inner) const { return {scale * inner.scale, inner.offset * scale + offset}; }
  static Frame ScaleAbout(Vec2 point, Vec2 scale) { return {scale, point - point * scale}; }
};

struct Placed {
  /// The element's rectangle in its parent's layout units.
  CanvasRect rect;
  /// From those units to the canvas: the ancestors' scales (about each one's pivot).
  Frame outer;
  /// The same with the element's own scale about its pivot: where it and its children show.
  Frame inner;
  const Canvas* canvas = nullptr;
};

/// Lays the element out through its ancestors. Each element's local scale applies about its own pivot to it
/// and to everything under it, offsets and sizes included.
Placed Place(const SceneObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return {canvas->Rect(), {}, {}, canvas};
  const SceneObject* parent = object.Parent();
  const Placed placed = parent ? Place(*parent) : Placed{};
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return {placed.rect, placed.inner, placed.inner, placed.canvas};  // passes its parent's rectangle on
  const CanvasRect own = rect->LayoutIn(placed.rect);
  const Vec3 scale = object.GetTransform().LocalScale();
  const Frame self = Frame::ScaleAbout(own.min + own.size * rect->pivot, Vec2(scale.x, scale.y));
  return {own, placed.inner, placed.inner.After(self), placed.canvas};
}

}  // namespace

Vec2 RectTransform::InheritedScale() const { return Place(Object()).outer.scale; }

Vec2 RectTransform::ScaleOnCanvas() const { return Place(Object()).inner.scale; }

float RectTransform::CanvasScale() const {
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

render::ScreenRect RectTransform::ScreenRect() const {
  const Placed placed = Place(Object());
  const float scale = placed.canvas ? placed.canvas->ScaleFactor() : 1.0f;
  const float screenHeight = static_cast<float>(app::ScreenHeight());
  const CanvasRect r{placed.inner.Apply(placed.rect.min), placed.rect.size * placed.inner.scale};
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
