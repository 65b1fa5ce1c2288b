#pragma once
// Keeps its label reading the name of the level in play, refreshed at every level load.
#include "platform/core/registry.h"

namespace tl::ui {
class Text;
}  // namespace tl::ui

namespace tl::game {

class LevelNameText final : public Component {
 public:
  void Start() override;

 private:
  void Refresh();
  Ref<ui::Text> _text;
};

}  // namespace tl::game
