#pragma once

#include "platform/render/draw_types.h"

namespace tl::render {

/// World to view space: the camera at the origin looking along +z, y up (left-handed, like the world).
Mat4 ViewMatrix(const CameraView& camera);
/// View to clip space with a vertical field of view; depth maps to [-1, 1] from near to far.
Mat4 ProjectionMatrix(const CameraView& camera, float aspect);

}  // namespace tl::render
