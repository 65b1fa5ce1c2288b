#pragma once
// A hint a level carries for its first try only (a new hazard, a new move): shown when the level is built
// on its first attempt, gone at the first touch, and never shown on a retry.
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class FirstTryHint final : public Component {
 public:
  void Start() override;

 private:
  void Retire(Vec3 position);
};

}  // namespace tl::game
