#pragma once
// The concrete upgrades. Each is its own type, so each keeps its own tier in the player's record under its
// type's name ("ExampleUpgrade", …); what each does is bound to the upgrade events in the scene.
#include <type_traits>

#include "game/upgrades/upgrade.h"

namespace tl::game {

class ExampleUpgrade final : public Upgrade<float> {
 public:
  ExampleUpgrade() : Upgrade(std::type_identity<ExampleUpgrade>{}) {}
};

}  // namespace tl::game
