#pragma once
// Registers the rope components for scene data: "RopeSolver", "ParticleRope", "RopeAttachment",
// "RopeCursor" and "WrappingRope". Safe to call more than once.
namespace tl {

void RegisterRopeTypes();

}  // namespace tl
