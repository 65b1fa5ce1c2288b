#include "game/framing/view_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tl::game {

namespace {

// The closest a framed point may come to the camera, along its view axis, in world units.
constexpr float kNearestDepth = 1.0f;

// One screen axis: the points' camera-space coordinate along it (`across`) and their depth, and the clear
// band [low, high] in units of the half view (-1 to 1 spans the screen).
struct AxisFit {
  float low;
  float high;
  float halfTan;  // tan of half the view angle along this axis

  // With the camera pulled back by `back`, the camera moves along the axis by `shift` in [first, second].
  struct Interval {
    float first;
    float second;
  };
  Interval Shifts(const std::vector<Vec3>& points, int axis, float back) const {
    Interval shifts{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (const Vec3& p : points) {
      const float depth = p.z + back;
      shifts.first = std::max(shifts.first, p[axis] - high * halfTan * depth);
      shifts.second = std::min(shifts.second, p[axis] - low * halfTan * depth);
    }
    return shifts;
  }

  // The least pull-back (negative: push-in) for which some shift fits every point in the band.
  float LeastBack(const std::vector<Vec3>& points, int axis) const {
    float needHigh = -std::numeric_limits<float>::infinity();
    float needLow = std::numeric_limits<float>::infinity();
    for (const Vec3& p : points) {
      needHigh = std::max(needHigh, p[axis] - high * halfTan * p.z);
      needLow = std::min(needLow, p[axis] - low * halfTan * p.z);
    }
    return (needHigh - needLow) / ((high - low) * halfTan);
  }
};

float Choose(AxisFit::Interval shifts, FitMode mode) {
  if (mode == FitMode::Centre) return 0.5f * (shifts.first + shifts.second);
  return std::clamp(0.0f, shifts.first, std::max(shifts.first, shifts.second));
}

}  // namespace

Vec3 FitOffset(const std::vector<Vec3>& points, Vec3 position, const ViewLens& lens, const ScreenMargins& margins,
               FitMode mode) {
  // A lens that sees nothing (no angle, or half a turn and more) cannot be fitted: stay.
  const bool seeing = lens.verticalFov > 0.0f && lens.verticalFov < 180.0f && lens.aspect > 0.0f;
  if (points.empty() || !seeing) return Vec3(0.0f);
  const Quat toCamera = glm::inverse(lens.rotation);
  std::vector<Vec3> local;
  local.reserve(points.size());
  float nearest = std::numeric_limits<float>::infinity();
  for (const Vec3& p : points) {
    local.push_back(toCamera * (p - position));
    nearest = std::min(nearest, local.back().z);
  }
  const float verticalTan = std::tan(0.5f * lens.verticalFov * kDegToRad);
  const AxisFit across{-1.0f + 2.0f * margins.side, 1.0f - 2.0f * margins.side, verticalTan * lens.aspect};
  const AxisFit upDown{-1.0f + 2.0f * margins.bottom, 1.0f - 2.0f * margins.top, verticalTan};
  float back = std::max({across.LeastBack(local, 0), upDown.LeastBack(local, 1), kNearestDepth - nearest});
  if (mode == FitMode::KeepView) back = std::max(back, 0.0f);
  const Vec3 move(Choose(across.Shifts(local, 0, back), mode), Choose(upDown.Shifts(local, 1, back), mode), -back);
  return lens.rotation * move;
}

}  // namespace tl::game
