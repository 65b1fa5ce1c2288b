#pragma once
// The placement of an interface element inside its parent's rectangle (or its canvas), in canvas units
// with y up from the bottom-left: anchors (fractions of the parent), a pivot (fraction of itself), the
// anchored position (from the anchors' reference point to the pivot) and the size delta.
#include "platform/core/registry.h"
#include "platform/render/render_math.h"
#include "platform/tween/tween_targets.h"

namespace tl::ui {

/// A rectangle in canvas units, y up.
struct CanvasRect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public Component, public tween::AnchoredPositionTarget {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  Vec2 AnchoredPosition() const override { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 position) override { anchoredPosition = position; }

  /// The rectangle in canvas units before this element's own scale, inside `parent`.
  CanvasRect LayoutIn(const CanvasRect& parent) const;
  /// The rectangle on the screen in pixels (y down), with every scale on the way applied around each pivot:
  /// an element's scale scales it and everything under it, offsets and sizes included.
  render::ScreenRect ScreenRect() const;
  /// Canvas units per unit of its anchored position and size delta: its ancestors' scales multiplied.
  Vec2 InheritedScale() const;
  /// The same with its own scale: how large it and its contents (text, corners) show on the canvas.
  Vec2 ScaleOnCanvas() const;
  /// The canvas-unit to pixel factor of the canvas this element lives on.
  float CanvasScale() const;
};

}  // namespace tl::ui
