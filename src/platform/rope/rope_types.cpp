/*
 * Binds the rope component classes to name strings in the Registry, through one function that
 * keeps no state of its own.
 */
#include "platform/rope/rope_types.h"

#include "platform/core/registry.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_solver.h"
#include "platform/rope/wrapping_rope.h"

namespace tl {

void RegisterRopeTypes() {
  // Scene data finds the class by this string, so renaming the class must leave it unchanged.
  Registry::Register<RopeSolver>("RopeSolver");
  Registry::Register<ParticleRope>("ParticleRope");
  Registry::Register<RopeAttachment>("RopeAttachment");
  Registry::Register<RopeCursor>("RopeCursor");
  Registry::Register<WrappingRope>("WrappingRope");
}

}  // namespace tl
