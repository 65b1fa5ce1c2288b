#pragma once

namespace tl {
/// Registers the particle effect component for scene data.
void RegisterParticleTypes();
}  // namespace tl
