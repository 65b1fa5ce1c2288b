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

/// Where an element shows: its rectangle and the scales of it and its ancestors, worked out from its
/// parent's placement. Walking down a tree (the drawing) places each child from its parent at once.
class Placement {
 public:
  /// The placement of `object` as a child of what this placement places (a default one: of nothing). A
  /// canvas starts over on its own; an object without a rectangle passes its parent's on.
  Placement Child(const SceneObject& object) const;

  /// See RectTransform.
  render::ScreenRect ScreenRect() const;
  Vec2 InheritedScale() const { return outer_.scale; }
  Vec2 ScaleOnCanvas() const { return inner_.scale; }
  /// The canvas-unit to pixel factor of its canvas (1 without one).
  float CanvasScale() const { return canvasScale_; }

 private:
  /// A scale and then a shift, from layout units to canvas units.
  struct Frame {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};
    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    /// This frame after `inner`: a point goes through `inner` first.
    Frame After(const Frame& inner) const { return {scale * inner.scale, inner.offset * scale + offset}; }
    static Frame ScaleAbout(Vec2 point, Vec2 scale) { return {scale, point - point * scale}; }
  };

  /// The element's rectangle in its parent's layout units.
  CanvasRect rect_;
  /// From those units to the canvas: the ancestors' scales (about each one's pivot).
  Frame outer_;
  /// The same with the element's own scale about its pivot: where it and its children show.
  Frame inner_;
  float canvasScale_ = 1.0f;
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
  /// All of the above at once, walking up to the canvas a single time.
  Placement Placed() const;
};

}  // namespace tl::ui
