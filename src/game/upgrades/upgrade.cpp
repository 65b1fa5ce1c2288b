/*
 * Sells tiers and keeps the widget in step with the player's record. The tier reached lives only
 * in that record, so each redraw and each purchase reads it afresh through CurrentTierIndex, which
 * holds it within the table. SetUI runs at start and again on every money change and upgrade
 * event. IsUpgradeAvailable guards the purchase, and with it the read of the next tier's price.
 */
#include "game/upgrades/upgrade.h"

#include <algorithm>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/upgrades/upgrade_controller.h"
#include "game/upgrades/upgrade_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl::game {

template <class T>
std::string CheckTiers(const std::vector<UpgradeTier<T>>& tiers) {
  // Two tiers are the least that offer a purchase, since index 0 is the state before any.
  if (tiers.size() < 2) return "an upgrade needs at least two tiers, got " + std::to_string(tiers.size());
  for (size_t i = 0; i < tiers.size(); ++i)
    if (tiers[i].Price < 0) return "tier " + std::to_string(i) + " has a negative price";
  return {};
}

template <class T>
void Upgrade<T>::Start() {
  _gameController = GameController::Request();
  if (_gameController) _gameController->onMoneyChanged.AddListener(this, &Upgrade::SetUI);
  _upgradeController = UpgradeController::Request();
  if (_upgradeController) _upgradeController->OnUpgrade.AddListener(this, &Upgrade::SetUI);
  _upgradeUI = Object().template GetComponent<UpgradeUI>();
  if (_upgradeUI) _upgradeUI->AddListenerToBuyButton([this] { IncreaseTierIndex(); });
  _levelController = LevelController::Request();
  if (_levelController) _levelController->onLevelLoaded.AddListener(this, &Upgrade::InitializeUpgrade);
  // Called only here, because each call adds another set of braces; SetUI may be repeated freely.
  SetBraces();
  SetUI();
}

template <class T>
std::int32_t Upgrade<T>::GetTierIndex() const {
  GameController* game = _gameController.Get();
  if (!game) return 0;
  StringIntDictionary& tiers = game->GetGameData()->UpgradeData;
  // Creating the entry first guarantees that the Find below has something to return.
  if (!tiers.Contains(_upgradeName)) tiers.Set(_upgradeName, 0);
  return *tiers.Find(_upgradeName);
}

template <class T>
std::int32_t Upgrade<T>::CurrentTierIndex() const {
  // A record edited by hand (or from a table that has since shrunk) may hold any number.
  return std::clamp(GetTierIndex(), 0, std::max(MaxTierIndex(), 0));
}

template <class T>
const UpgradeTier<T>& Upgrade<T>::CurrentTier() const {
  // Static because a reference is returned: with an empty table it must outlive the call.
  static const UpgradeTier<T> kNoTier{};
  return Tiers.empty() ? kNoTier : Tiers[static_cast<size_t>(CurrentTierIndex())];
}

// Call only below the last tier; at the last one the index would run past the end of the table.
template <class T>
std::int32_t Upgrade<T>::NextPrice() const {
  return Tiers[static_cast<size_t>(CurrentTierIndex() + 1)].Price;
}

template <class T>
bool Upgrade<T>::IsUpgradeAvailable() const {
  // The tier test comes first, since NextPrice has no valid answer at the last tier.
  if (IsMaxTierIndex() || !_gameController) return false;
  return _gameController->GetGameData()->money >= NextPrice();
}

template <class T>
void Upgrade<T>::IncreaseTierIndex() {
  if (!IsUpgradeAvailable()) return;
  // Spend first: a failed spend leaves the tier where it was.
  const std::int32_t next = CurrentTierIndex() + 1;
  if (!_gameController->SpendMoney(NextPrice())) return;
  // `next` comes from the clamped index, so a stored -2 counts as 0 and the purchase writes 1.
  _gameController->GetGameData()->UpgradeData.Set(_upgradeName, next);
  _gameController->SaveGame();
  // Raised after the new tier is stored, so that listeners reading the tier see the one just
  // bought.
  if (_upgradeController) _upgradeController->RaiseUpgradeEvent(&Object(), _upgradeType);
}

// Runs on every level load, announcing the upgrade again without a purchase.
template <class T>
void Upgrade<T>::InitializeUpgrade() {
  if (_upgradeController) _upgradeController->RaiseUpgradeInitializatonEvent(&Object(), _upgradeType);
}

template <class T>
void Upgrade<T>::SetUI() {
  SetMoneyText();
  SetBuyText();
  SetFillBar();
  SetBuyButton();
}

template <class T>
void Upgrade<T>::SetMoneyText() {
  ui::Text* label = _upgradeUI ? _upgradeUI->MoneyText() : nullptr;
  if (label) label->text = IsMaxTierIndex() ? std::string() : "$" + std::to_string(NextPrice());
}

template <class T>
void Upgrade<T>::SetBuyText() {
  ui::Text* label = _upgradeUI ? _upgradeUI->BuyText() : nullptr;
  // NEED also appears when there is no game controller, as nothing can be bought then.
  if (label) label->text = IsMaxTierIndex() ? "MAX" : IsUpgradeAvailable() ? "BUY" : "NEED";
}

template <class T>
void Upgrade<T>::SetFillBar() {
  ui::Image* bar = _upgradeUI ? _upgradeUI->FillBar() : nullptr;
  if (!bar) return;
  const std::int32_t last = MaxTierIndex();
  // With five tiers, index 1 fills 1 / 4 of the bar. A single tier would divide by zero, so the
  // bar shows full.
  bar->fillAmount = last > 0 ? static_cast<float>(CurrentTierIndex()) / static_cast<float>(last) : 1.0f;
}

template <class T>
void Upgrade<T>::SetBuyButton() {
  ui::Button* button = _upgradeUI ? _upgradeUI->BuyButton() : nullptr;
  if (button) button->interactable = IsUpgradeAvailable();
}

template <class T>
void Upgrade<T>::SetBraces() {
  ui::Image* bar = _upgradeUI ? _upgradeUI->FillBar() : nullptr;
  ui::RectTransform* barRect = bar ? bar->Object().GetComponent<ui::RectTransform>() : nullptr;
  const std::int32_t last = MaxTierIndex();
  // Braces mark the inner tier borders only, so fewer than three tiers need none.
  if (!barRect || !_upgradeUI->Brace() || last < 2) return;
  // A bar 200 wide with five tiers has a step of 50 and braces at 50, 100 and 150.
  const float step = barRect->sizeDelta.x / static_cast<float>(last);
  for (std::int32_t i = 1; i < last; ++i) {
    ui::RectTransform* brace = _upgradeUI->Brace().Instantiate(&barRect->Object());
    if (brace) brace->anchoredPosition.x = step * static_cast<float>(i);
  }
}

// The header declares this instantiation extern and the bodies are here, so another value type
// needs its own pair of lines.
template class Upgrade<float>;
template std::string CheckTiers(const std::vector<UpgradeTier<float>>&);

}  // namespace tl::game
