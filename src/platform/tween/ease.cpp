/*
 * Maps linear progress to eased progress with one closed formula per curve and keeps nothing
 * between calls. Progress is clamped before the switch, so an input of 1.2 gives the same result
 * as 1.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace tl::tween {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // u falls from 1 at the midpoint to 0 at the end: t = 0.75 gives u = 0.5 and a result of
      // 0.9375.
      const float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) / 2.0f;
    // The power is still 2^-10, about 0.001, at t = 0, so zero is returned directly to begin
    // exactly at the start value.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
  }
  return t;
}

}  // namespace tl::tween
