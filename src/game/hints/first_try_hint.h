#pragma once
// A hint a level carries for its first try only (a new hazard, a new move): gone at once on a retry. Beside
// a TutorialHand1 on the same object it also goes at the first touch.
#include "platform/core/registry.h"

namespace tl::game {

class FirstTryHint final : public Component {
 public:
  void Start() override;
};

}  // namespace tl::game
