#pragma once

#include "platform/render/draw_types.h"

namespace tl::render {

/// The geometry of a built-in mesh (see Primitive for sizes). Round surfaces have smooth normals, flat faces
/// their own vertices.
MeshData MakePrimitive(Primitive kind);

/// Fills `normals` with area-weighted vertex normals from the triangles (vertices shared by triangles are
/// smoothed; give faces their own vertices for hard edges).
void ComputeSmoothNormals(MeshData& mesh);

}  // namespace tl::render
