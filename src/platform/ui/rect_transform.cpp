/*
 * Turns anchors, pivots, offsets and local scales into canvas rectangles and screen pixels, and
 * works out a canvas's scale and the order of the enabled canvases. Place climbs to the nearest
 * canvas or the root, then Placement::Child builds each placement from its parent's on the way
 * back down. Queries that go through Place repeat the walk on each call and keep no result, so a
 * changed field shows at once. Canvas::ScaleFactor links canvas units to pixels.
 */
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
  // The reference point lies between the anchors at the pivot's fraction. With a 1000 by 500
  // parent at the origin, anchors and pivot at 0.5, no offset and a size delta of 100 by 100, the
  // pivot lands on (500, 250) and the rectangle starts at (450, 200).
  const Vec2 pivotPoint = lower + (upper - lower) * pivot + anchoredPosition;
  return {pivotPoint - size * pivot, size};
}

Placement Placement::Child(const SceneObject& object) const {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    Placement placed;
    placed.rect_ = canvas->Rect();
    placed.canvasScale_ = canvas->ScaleFactor();
    return placed;
  }
  Placement placed = *this;
  // The parent's full scaling becomes what this child inherits. An object without a rectangle adds
  // no scale of its own.
  placed.outer_ = inner_;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return placed;  // passes its parent's rectangle on
  placed.rect_ = rect->LayoutIn(rect_);
  const Vec3 scale = object.GetTransform().LocalScale();
  const Frame self = Frame::ScaleAbout(placed.rect_.min + placed.rect_.size * rect->pivot, Vec2(scale.x, scale.y));
  placed.inner_ = inner_.After(self);
  return placed;
}

render::ScreenRect Placement::ScreenRect() const {
  const float screenHeight = static_cast<float>(app::ScreenHeight());
  const CanvasRect r{inner_.Apply(rect_.min), rect_.size * inner_.scale};
  // Screen y runs down, so the top edge is the one converted: on a screen 1080 pixels high at
  // scale 1, a rectangle reaching from 100 up to 150 gets y = 930.
  return {r.min.x * canvasScale_, screenHeight - (r.min.y + r.size.y) * canvasScale_, r.size.x * canvasScale_,
          r.size.y * canvasScale_};
}

namespace {

/// Lays the element out through its ancestors. Each element's local scale applies about its own pivot to it
/// and to everything under it, offsets and sizes included.
Placement Place(const SceneObject& object) {
  if (object.GetComponent<Canvas>() || !object.Parent()) return Placement{}.Child(object);
  return Place(*object.Parent()).Child(object);
}

}  // namespace

Placement RectTransform::Placed() const { return Place(Object()); }
Vec2 RectTransform::InheritedScale() const { return Place(Object()).InheritedScale(); }
Vec2 RectTransform::ScaleOnCanvas() const { return Place(Object()).ScaleOnCanvas(); }

float RectTransform::CanvasScale() const {
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

render::ScreenRect RectTransform::ScreenRect() const { return Place(Object()).ScreenRect(); }

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float byWidth = std::log2(static_cast<float>(app::ScreenWidth()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(app::ScreenHeight()) / referenceResolution.y);
  // Blending logarithms weighs doubling and halving alike: ratios of 2 and 0.5 with a match of 0.5
  // give 1, where a plain average would give 1.25.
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
    // std::sort may reorder equal elements, so the creation number settles ties in sortOrder.
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationNumber() < b->CreationNumber();
  });
  return canvases;
}

}  // namespace tl::ui
