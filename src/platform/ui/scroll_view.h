#pragma once
// A vertical scroll view: its own rectangle is the viewport (drawing is clipped to it) and `content` is a child
// rectangle, taller than the viewport, that the pointer drags up and down between its two ends. A flick keeps
// moving and slows down.
#include "platform/core/registry.h"

namespace tl::ui {

class RectTransform;

class ScrollView final : public Component {
 public:
  static void Describe(TypeBuilder<ScrollView>& type);

  /// The scrolled rectangle (a child of the viewport, anchored to its top).
  RectTransform* content = nullptr;
  /// How fast a flick slows down, in canvas units per second squared.
  float deceleration = 3000.0f;

  /// How far the content is scrolled down from its top, in canvas units, 0 .. MaxScroll().
  float Scroll() const;
  void SetScroll(float scroll);
  float MaxScroll() const;

  /// Called by the event system while the pointer drags over the view (pixels, y down).
  void BeginDrag(Vec2 screenPoint);
  void Drag(Vec2 screenPoint, float deltaTime);
  void EndDrag();

  void Update() override;

 private:
  bool dragging_ = false;
  Vec2 lastPoint_{0.0f};
  float velocity_ = 0.0f;  // canvas units per second
};

}  // namespace tl::ui
