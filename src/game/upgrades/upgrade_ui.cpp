/*
 * Exposes one upgrade's menu widgets to scene data and connects the buy button to a callback.
 */
#include "game/upgrades/upgrade_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl::game {

void UpgradeUI::Describe(TypeBuilder<UpgradeUI>& type) {
  type.Field("_buyText", &UpgradeUI::_buyText).Required()
      .Field("_moneyText", &UpgradeUI::_moneyText).Required()
      .Field("_buyButton", &UpgradeUI::_buyButton).Required()
      .Field("_fillBar", &UpgradeUI::_fillBar).Required()
      .Field("_brace", &UpgradeUI::_brace).Required();
}

void UpgradeUI::AddListenerToBuyButton(std::function<void()> action) {
  // The listener is registered with this widget as its owner. Without a button the action is
  // dropped and nothing is reported.
  if (ui::Button* button = _buyButton.Get()) button->onClick.AddListener(this, "AddListenerToBuyButton", std::move(action));
}

}  // namespace tl::game
