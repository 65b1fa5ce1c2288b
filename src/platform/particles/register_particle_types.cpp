/*
 * Makes the particle effect component known to the registry by name.
 */
#include "platform/particles/register_particle_types.h"

#include "platform/particles/particle_system.h"

namespace tl {

void RegisterParticleTypes() { Registry::Register<ParticleSystem>("ParticleSystem"); }

}  // namespace tl
