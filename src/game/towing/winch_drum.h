#pragma once
// The drum on a tow truck's winch: it turns about its own x axis as fast as its truck reels the rope in, as
// if the rope wound onto it, and stands still when the truck does not pull.
#include "platform/core/registry.h"

namespace tl::game {

class Tow;

class WinchDrum final : public Component {
 public:
  static void Describe(TypeBuilder<WinchDrum>& type);

  Tow* _tow = nullptr;
  /// World units of rope one turn winds on: the drum's circumference.
  float ropePerTurn = 1.0f;

  /// Degrees the drum has turned, and how far it turns for `rope` units of rope wound on.
  float Turned() const { return turned_; }
  float DegreesFor(float rope) const;

  void Update() override;

 private:
  float turned_ = 0.0f;
};

}  // namespace tl::game
