#pragma once
// The path of a position shake: offsets from the rest position that the shake passes through in equal
// time slices, the last one zero so the shake ends where it began.
#include <vector>

#include "platform/core/math.h"

namespace tl::tween {

/// Round(vibrato × duration) swings (at least two slices, the last back to rest). The first swing goes in a
/// random direction, each later one the opposite way turned by up to `randomness` degrees; every offset is
/// within `strength` on each axis, shrinking linearly to the end when `fadeOut` is set.
std::vector<Vec3> MakeShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);
/// The offset at progress `t` in [0, 1]: straight lines from zero through each point of `path` in turn.
Vec3 SampleShakePath(const std::vector<Vec3>& path, float t);

}  // namespace tl::tween
