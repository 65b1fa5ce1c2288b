/*
 * Turns an upgrade event into changed game values. Apply checks that the controller's current
 * widget is its own, then passes the tier's value to the subclass's ApplyValue. TowBoost
 * multiplies remembered base values, while RewardBoost overwrites a multiplier.
 */
#include "game/upgrades/upgrade_effects.h"

#include <algorithm>

#include "game/feedback/level_reward.h"
#include "game/flow/level_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "game/upgrades/upgrade.h"
#include "game/upgrades/upgrade_controller.h"

namespace tl::game {

void UpgradeEffect::Apply() {
  UpgradeController* upgrades = UpgradeController::Request();
  SceneObject* own = upgradeObject.Get();
  // Apply receives no argument, so comparing widgets is what keeps one upgrade's event from
  // triggering another upgrade's effect.
  if (!upgrades || !own || upgrades->UpgradeObject() != own) return;
  if (const auto* upgrade = own->GetComponent<Upgrade<float>>()) ApplyValue(upgrade->CurrentTier().Value);
}

void TowBoost::Describe(TypeBuilder<TowBoost>& type) {
  DescribeEffect(type);
  type.Field("scalePullSpeed", &TowBoost::scalePullSpeed)
      .Field("scaleAcceleration", &TowBoost::scaleAcceleration)
      .Field("scaleDeacceleration", &TowBoost::scaleDeacceleration);
}

void TowBoost::ApplyValue(float value) {
  // Forgets tows that no longer exist, so the list does not keep growing from level to level.
  std::erase_if(designed_, [](const Designed& d) { return !d.tow; });
  const LevelController* levels = LevelController::Instance();
  const SceneObject* holder = levels ? levels->CurrentLevelObject() : nullptr;
  const TowController* level = holder ? holder->GetComponentInChildren<TowController>() : nullptr;
  if (!level) return;
  for (const Ref<Tow>& ref : level->Tows()) {
    Tow* tow = ref.Get();
    if (!tow) continue;
    // Scaling starts from the remembered base: a pull speed of 4 becomes 6 at value 1.5 and then 8
    // at value 2, not 12.
    const Designed& base = DesignedValues(*tow);
    if (scalePullSpeed) tow->_maxPullSpeed = base.maxPullSpeed * value;
    if (scaleAcceleration) tow->_acceleration = base.acceleration * value;
    if (scaleDeacceleration) tow->_deacceleration = base.deacceleration * value;
  }
}

// The first call for a tow records its settings, so it must come before they are scaled. The
// returned reference points into the vector and holds only until another tow is added.
const TowBoost::Designed& TowBoost::DesignedValues(Tow& tow) {
  auto known = std::find_if(designed_.begin(), designed_.end(), [&tow](const Designed& d) { return d.tow == &tow; });
  if (known != designed_.end()) return *known;
  return designed_.emplace_back(Designed{&tow, tow._maxPullSpeed, tow._acceleration, tow._deacceleration});
}

void RewardBoost::Describe(TypeBuilder<RewardBoost>& type) {
  DescribeEffect(type);
  type.Field("reward", &RewardBoost::reward).Required();
}

void RewardBoost::ApplyValue(float value) {
  if (LevelReward* target = reward.Get()) target->multiplier = value;
}

}  // namespace tl::game
