#pragma once
// A permanent improvement the player buys with money, tier by tier. Its tiers come from the designer; the
// tier reached is kept in the player's record under the upgrade's name (its type's name), and its widget
// (UpgradeUI on the same object) shows the next price, BUY / NEED / MAX, a bar filled to the tier reached and
// a buy button usable when the next tier is affordable. Tier values are stored and handed out, never read
// here: what an upgrade does listens to UpgradeController's events.
//
// A purchase spends the money first and raises the tier only when that succeeded, then saves the record, so
// a crash right after it loses neither the money spent nor the tier bought.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/upgrades/upgrade_tier.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/type_name.h"

namespace tl::game {

class GameController;
class LevelController;
class UpgradeController;
class UpgradeUI;

template <class T>
class Upgrade : public Component {
 public:
  /// The designer fields of a concrete upgrade `Derived`. A tier table with fewer than two tiers or a
  /// negative price is refused at load.
  template <class Derived>
  static void Describe(TypeBuilder<Derived>& type);

  /// The tier at the current tier index.
  const UpgradeTier<T>& CurrentTier() const;
  /// The stored tier index held to [0, MaxTierIndex]; reading it gives a new upgrade its entry (0).
  std::int32_t CurrentTierIndex() const;
  /// The number of tiers less one.
  std::int32_t MaxTierIndex() const { return static_cast<std::int32_t>(Tiers.size()) - 1; }
  /// The key of this upgrade in the player's record.
  const std::string& UpgradeName() const { return _upgradeName; }

  void Start() override;

 protected:
  /// A concrete upgrade passes its own type: `ExampleUpgrade() : Upgrade(std::type_identity<ExampleUpgrade>{}) {}`.
  template <class Concrete>
  explicit Upgrade(std::type_identity<Concrete>);

  /// In order; index 0 is the state before any purchase.
  std::vector<UpgradeTier<T>> Tiers;

 private:
  std::int32_t GetTierIndex() const;
  bool IsMaxTierIndex() const { return CurrentTierIndex() >= MaxTierIndex(); }
  bool IsUpgradeAvailable() const;
  /// The price of the tier after the current one.
  std::int32_t NextPrice() const;

  void IncreaseTierIndex();
  void InitializeUpgrade();
  void SetUI();
  void SetMoneyText();
  void SetBuyText();
  void SetFillBar();
  void SetBuyButton();
  void SetBraces();

  Ref<GameController> _gameController;
  Ref<LevelController> _levelController;
  Ref<UpgradeController> _upgradeController;
  Ref<UpgradeUI> _upgradeUI;
  std::string _upgradeName;
  std::type_index _upgradeType;
};

/// Why a tier table cannot be used, or empty when it can.
template <class T>
std::string CheckTiers(const std::vector<UpgradeTier<T>>& tiers);

template <class T>
template <class Concrete>
Upgrade<T>::Upgrade(std::type_identity<Concrete>)
    : _upgradeName(SimpleTypeName<Concrete>()), _upgradeType(typeid(Concrete)) {}

template <class T>
template <class Derived>
void Upgrade<T>::Describe(TypeBuilder<Derived>& type) {
  type.Field("Tiers", static_cast<std::vector<UpgradeTier<T>> Derived::*>(&Upgrade::Tiers)).Required()
      .Check([](Derived& upgrade, std::string& error) {
        error = CheckTiers(static_cast<Upgrade&>(upgrade).Tiers);
        return error.empty();
      });
}

extern template class Upgrade<float>;

}  // namespace tl::game
