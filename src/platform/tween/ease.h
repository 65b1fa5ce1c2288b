#pragma once
// Easing curves: pure functions from linear progress t in [0, 1] to eased progress (Penner's formulas).
// Every curve maps 0 to 0 and 1 to 1; out-back overshoots 1 on the way.
namespace tl::tween {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  OutBack,
};

/// The ease a tween gets unless it is given another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far out-back overshoots (the usual 1.70158: about 10 % past the end value).
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for linear progress `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace tl::tween
