#pragma once
// The length cursor of a particle rope (the ParticleRope on the same object): sets the rope's total rest
// length, growing or shrinking it next to the start so that the end and its attachment keep their particles.
#include "platform/core/component.h"

namespace tl {

class RopeCursor final : public Component {
 public:
  /// Sets the total rest length to `length` (not below 0). Does nothing without a rope on the object.
  void ChangeLength(float length);
};

}  // namespace tl
