#pragma once
// What the interface tweens (alpha fade, anchored-position moves) drive: a getter/setter pair each.
//
// An interface widget takes part by deriving from the interface below next to Component and forwarding to
// its own state, for example:
//
//   class Image final : public Component, public tween::AlphaTarget {
//    public:
//     float Alpha() const override { return color.a; }
//     void SetAlpha(float alpha) override { color.a = alpha; }
//   };
//   class RectTransform final : public Component, public tween::AnchoredPositionTarget { ... };
//
// The tween watches the target's component for destruction and runs in that component's runtime, so the
// target must be a Component; a tween on a target that is not one stops at its first step without a callback.
#include "platform/core/math.h"

namespace tl::tween {

/// A widget whose opacity can be faded (0 transparent, 1 opaque).
class AlphaTarget {
 public:
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~AlphaTarget() = default;
};

/// A rectangle placed by its anchored position (layout units from its anchors to its pivot).
class AnchoredPositionTarget {
 public:
  virtual Vec2 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 position) = 0;

 protected:
  ~AnchoredPositionTarget() = default;
};

}  // namespace tl::tween
