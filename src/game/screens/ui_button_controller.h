#pragma once
// The continue and restart buttons of the level-end screens: each acts once per level.
#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"

namespace tl::ui {
class Button;
class Text;
}  // namespace tl::ui

namespace tl::game {

class UIController;

class UIButtonController final : public SingletonForTemplate<UIButtonController> {
 public:
  static void Describe(TypeBuilder<UIButtonController>& type);

  Ref<ui::Button> continueButton;
  Ref<ui::Button> restartButton;

  void ContinueButton();
  void RestartLevel();

  void Start() override;

 private:
  void EnableButtons();

  Ref<UIController> uiController;
};

/// Keeps its label reading "LEVEL " and the 1-based level number.
class LevelText final : public Component {
 public:
  void Start() override;

 private:
  void Refresh();
  Ref<ui::Text> _text;
  int64_t _shownLevel = 0;
};

}  // namespace tl::game
