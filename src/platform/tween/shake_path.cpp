/*
 * Builds a random zigzag of offsets once, then reads positions off it by interpolation. The random
 * numbers are all drawn while the path is made, so sampling one path at the same progress repeats
 * the same offset.
 */
#include "platform/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"

namespace tl::tween {

namespace {

Vec3 RandomDirection() {
  // Uniform on the sphere: a uniform height and a uniform angle around the vertical axis.
  const float y = random::Range(-1.0f, 1.0f);
  const float angle = random::Range(0.0f, 2.0f * kPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

/// `direction` turned by `degrees` about a random axis at right angles to it.
Vec3 TurnRandomly(const Vec3& direction, float degrees) {
  Vec3 axis = SafeNormalize(Cross(direction, RandomDirection()));
  // The cross product vanishes when the random direction is parallel to this one; a fixed axis
  // then stands in, right instead of up when the direction is nearly vertical.
  if (axis == Vec3(0.0f)) axis = SafeNormalize(Cross(direction, std::abs(direction.y) < 0.9f ? axis::kUp : axis::kRight));
  return SafeNormalize(AngleAxis(degrees, axis) * direction);
}

}  // namespace

std::vector<Vec3> MakeShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Ten swings a second for 0.5 s give 5 slices: four offsets and the closing zero.
  const int slices = std::max(2, static_cast<int>(std::lround(static_cast<double>(std::max(0, vibrato)) * duration)));
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<Vec3> path(static_cast<size_t>(slices), Vec3(0.0f));
  Vec3 direction = RandomDirection();
  for (int i = 0; i + 1 < slices; ++i) {
    if (i > 0) direction = TurnRandomly(-direction, random::Range(-spread, spread));
    // With four slices the offsets are scaled by 1, 2/3 and 1/3.
    const float fade = fadeOut ? static_cast<float>(slices - 1 - i) / static_cast<float>(slices - 1) : 1.0f;
    path[static_cast<size_t>(i)] = direction * strength * fade;
  }
  return path;
}

Vec3 SampleShakePath(const std::vector<Vec3>& path, float t) {
  if (path.empty()) return Vec3(0.0f);
  const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size());
  // At t = 1 the index would equal the size; capped to the last slice, the fraction becomes 1 and
  // gives the last point.
  const size_t slice = std::min(static_cast<size_t>(along), path.size() - 1);
  const Vec3 from = slice == 0 ? Vec3(0.0f) : path[slice - 1];
  return Lerp(from, path[slice], along - static_cast<float>(slice));
}

}  // namespace tl::tween
