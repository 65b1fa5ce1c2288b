#pragma once
// The star row: shows every star's outline, then fills a number of them one after another, each popping in.
#include <vector>

#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"

namespace tl::game {

class Star;

class StarController final : public SingletonForTemplate<StarController> {
 public:
  static void Describe(TypeBuilder<StarController>& type);

  /// The stars in filling order.
  std::vector<Star*> _stars;
  /// Seconds of one pop, and the step between the starts of consecutive pops.
  float _animationDuration = 0.5f;

  /// Outlines every star, then fills the first `count` (a count beyond the row fills the whole row).
  void SetStars(int count);
  void ResetStars();
};

}  // namespace tl::game
