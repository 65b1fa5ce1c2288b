#pragma once
// The stars a win earns, by how many tries of the level it took: all three at the first try, two within
// `_twoStarTries` tries, one after that. A designer binds `Award` to the game's `onComplete` (the interface
// does, in ui/main_interface.json); it fills the star row through the StarController.
#include <cstdint>

#include "platform/core/registry.h"

namespace tl::game {

class AttemptStars final : public Component {
 public:
  static void Describe(TypeBuilder<AttemptStars>& type);

  /// Tries (the first included) within which a win still earns two stars; at least 1.
  std::int32_t _twoStarTries = 3;

  /// The stars a win at try `attempt` (1-based) earns: 3, 2 or 1.
  int StarsFor(std::int32_t attempt) const;
  /// Fills the star row for the level just won, counting its tries from the player's record.
  void Award();
};

}  // namespace tl::game
