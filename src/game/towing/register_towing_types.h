#pragma once
// Registers the towing components for scene data: "RopeForParticles", "RopeForWrapPoints", "Anchor",
// "TargetCar", "TargetCarController", "Tow" and "TowController". Safe to call more than once.
namespace tl::game {
void RegisterTowingTypes();
}  // namespace tl::game
