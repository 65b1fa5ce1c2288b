#pragma once
// The lose card's line that says what ended the level: what broke a car of it (the first one found). Each
// line is designer data; a failure no car explains keeps the label's own text.
#include <string>

#include "platform/core/registry.h"

namespace tl::ui {
class Text;
}  // namespace tl::ui

namespace tl::game {

class FailLine final : public Component {
 public:
  static void Describe(TypeBuilder<FailLine>& type);

  std::string traffic = "Hit by traffic!";
  std::string water = "Into the water!";
  std::string hole = "Fell into a hole!";
  std::string otherCar = "Crashed into another car!";

  void Start() override;

 private:
  void OnFail();

  Ref<ui::Text> _text;
  /// The label's text as designed, for failures no crash explains.
  std::string _otherwise;
};

}  // namespace tl::game
