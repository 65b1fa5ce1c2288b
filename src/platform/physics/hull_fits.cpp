#include "platform/physics/bullet/hull_fits.h"

#include <algorithm>
#include <cmath>

namespace tl::physics_detail {

namespace {

constexpr btScalar kOffCentre = 1e-5f;  // of the half size
constexpr btScalar kOffRound = 1e-4f;   // of the radius
/// The widest step between neighbours on a cylinder's rim: 15 degrees, and a little for rounding.
constexpr btScalar kWidestStep = SIMD_2_PI / 24 * 1.001f;

struct Bounds {
  btVector3 low, high;
};

/// The bounds of `points` when they are centred on the origin and have some size along every axis.
std::optional<Bounds> CentredBounds(const std::vector<btVector3>& points) {
  if (points.empty()) return std::nullopt;
  Bounds b{points[0], points[0]};
  for (const btVector3& point : points) {
    b.low.setMin(point);
    b.high.setMax(point);
  }
  for (int i = 0; i < 3; ++i) {
    const btScalar half = (b.high[i] - b.low[i]) * btScalar(0.5);
    if (!(half > 0) || std::abs(b.high[i] + b.low[i]) > kOffCentre * half) return std::nullopt;
  }
  return b;
}

/// Whether `angles` (radians, any order) go round the whole circle in steps no wider than kWidestStep.
bool AllRound(std::vector<btScalar>& angles) {
  if (angles.empty()) return false;
  std::sort(angles.begin(), angles.end());
  btScalar widest = angles.front() + SIMD_2_PI - angles.back();
  for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  return widest <= kWidestStep;
}

}  // namespace

std::optional<btVector3> CentredBoxOf(const std::vector<btVector3>& points) {
  const std::optional<Bounds> b = CentredBounds(points);
  if (!b) return std::nullopt;
  unsigned corners = 0;
  for (const btVector3& point : points) {
    unsigned corner = 0;
    for (int i = 0; i < 3; ++i) {
      if (point[i] == b->high[i]) corner |= 1u << i;
      else if (point[i] != b->low[i]) return std::nullopt;
    }
    corners |= 1u << corner;
  }
  if (corners != 0xFFu) return std::nullopt;
  return (b->high - b->low) * btScalar(0.5);
}

std::optional<Cylinder> CentredCylinderOf(const std::vector<btVector3>& points) {
  const std::optional<Bounds> b = CentredBounds(points);
  if (!b) return std::nullopt;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const btScalar radius = b->high[u];
    if (std::abs(b->high[v] - radius) > kOffRound * radius) continue;
    std::vector<btScalar> rims[2];
    bool round = true;
    for (const btVector3& point : points) {
      const bool top = point[axis] == b->high[axis];
      if (!top && point[axis] != b->low[axis]) round = false;
      const btScalar out = std::hypot(point[u], point[v]);
      if (out > radius * (1 + kOffRound)) round = false;
      if (!round) break;
      if (out >= radius * (1 - kOffRound)) rims[top].push_back(std::atan2(point[v], point[u]));  // else: on a cap
    }
    if (round && AllRound(rims[0]) && AllRound(rims[1])) return Cylinder{axis, radius, b->high[axis]};
  }
  return std::nullopt;
}

}  // namespace tl::physics_detail
