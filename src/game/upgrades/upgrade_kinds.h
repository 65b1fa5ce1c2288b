#pragma once
// The concrete upgrades. Each is its own type, so each keeps its own tier in the player's record under its
// type's name ("ExampleUpgrade", "WinchUpgrade", …); what each does is bound to the upgrade events in the
// scene (see upgrade_effects.h).
#include <type_traits>

#include "game/upgrades/upgrade.h"

namespace tl::game {

class ExampleUpgrade final : public Upgrade<float> {
 public:
  ExampleUpgrade() : Upgrade(std::type_identity<ExampleUpgrade>{}) {}
};

/// Tier values scale how fast the tows reel in.
class WinchUpgrade final : public Upgrade<float> {
 public:
  WinchUpgrade() : Upgrade(std::type_identity<WinchUpgrade>{}) {}
};

/// Tier values multiply the money a won level pays.
class RewardUpgrade final : public Upgrade<float> {
 public:
  RewardUpgrade() : Upgrade(std::type_identity<RewardUpgrade>{}) {}
};

/// Tier values scale how fast the reeling runs down once the finger lifts, so a car stops sooner.
class BrakeUpgrade final : public Upgrade<float> {
 public:
  BrakeUpgrade() : Upgrade(std::type_identity<BrakeUpgrade>{}) {}
};

}  // namespace tl::game
