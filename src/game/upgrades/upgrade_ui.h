#pragma once
// The widgets of one upgrade in the menu: the buy and price labels, the buy button, the fill bar, and the
// divider copied onto the bar between the tiers.
#include <functional>

#include "platform/core/asset.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace tl::ui

namespace tl::game {

class UpgradeUI final : public Component {
 public:
  static void Describe(TypeBuilder<UpgradeUI>& type);

  ui::Text* BuyText() const { return _buyText.Get(); }
  ui::Text* MoneyText() const { return _moneyText.Get(); }
  ui::Button* BuyButton() const { return _buyButton.Get(); }
  ui::Image* FillBar() const { return _fillBar.Get(); }
  const TemplateRef<ui::RectTransform>& Brace() const { return _brace; }

  /// Calls `action` at every press of the buy button, for as long as this widget lives.
  void AddListenerToBuyButton(std::function<void()> action);

 private:
  Ref<ui::Text> _buyText;
  Ref<ui::Text> _moneyText;
  Ref<ui::Button> _buyButton;
  Ref<ui::Image> _fillBar;
  TemplateRef<ui::RectTransform> _brace;
};

}  // namespace tl::game
