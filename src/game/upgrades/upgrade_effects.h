#pragma once
// What the upgrades do, bound in the scene to UpgradeController's OnUpgradeInitialization (every level
// load) and OnUpgrade (a purchase): `Apply` looks at which upgrade the event is about and, when it is this
// effect's upgrade, applies the value of the tier it has reached.
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class LevelReward;
class Tow;

class UpgradeEffect : public Component {
 public:
  /// The upgrade's widget (the object that carries the upgrade).
  Ref<SceneObject> upgradeObject;

  void Apply();

 protected:
  template <class Effect>
  static void DescribeEffect(TypeBuilder<Effect>& type) {
    type.Field("upgradeObject", static_cast<Ref<SceneObject> Effect::*>(&UpgradeEffect::upgradeObject)).Required()
        .Method("Apply", static_cast<void (Effect::*)()>(&UpgradeEffect::Apply));
  }
  virtual void ApplyValue(float value) = 0;
};

/// Scales the reeling of every tow of the loaded level by the tier value, from the designer's values (so a
/// second purchase in the same level does not compound).
class TowBoost final : public UpgradeEffect {
 public:
  static void Describe(TypeBuilder<TowBoost>& type);

  /// Which of the tows' settings the value scales.
  bool scalePullSpeed = false;
  bool scaleAcceleration = false;
  bool scaleDeacceleration = false;

 private:
  struct Designed {
    Ref<Tow> tow;
    float maxPullSpeed = 0.0f;
    float acceleration = 0.0f;
    float deacceleration = 0.0f;
  };
  void ApplyValue(float value) override;
  const Designed& DesignedValues(Tow& tow);

  std::vector<Designed> designed_;
};

/// Sets the level reward's multiplier to the tier value.
class RewardBoost final : public UpgradeEffect {
 public:
  static void Describe(TypeBuilder<RewardBoost>& type);

  Ref<LevelReward> reward;

 private:
  void ApplyValue(float value) override;
};

}  // namespace tl::game
