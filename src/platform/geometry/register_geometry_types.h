#pragma once

namespace tl {
/// Registers the 2D polygon component for scene data.
void RegisterGeometryTypes();
}  // namespace tl
