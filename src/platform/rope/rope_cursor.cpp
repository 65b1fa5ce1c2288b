/*
 * Hands the length to the object's ParticleRope, looked up per call so no pointer is kept.
 */
#include "platform/rope/rope_cursor.h"

#include "platform/core/scene_object.h"
#include "platform/rope/particle_rope.h"

namespace tl {

void RopeCursor::ChangeLength(float length) {
  if (ParticleRope* rope = Object().GetComponent<ParticleRope>()) rope->SetRestLength(length);
}

}  // namespace tl
