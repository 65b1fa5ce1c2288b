#pragma once
// What a framing must show of an object: the corners of the box round each mesh drawn under it.
#include <vector>

#include "platform/core/math.h"

namespace tl {
class SceneObject;
}  // namespace tl

namespace tl::game {

/// Appends to `outCorners`, in world space, the eight corners of the local bounding box of every enabled
/// mesh renderer on `object` and its active children.
void AppendMeshCorners(const SceneObject& object, std::vector<Vec3>& outCorners);

}  // namespace tl::game
