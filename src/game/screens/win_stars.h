#pragma once
// Fills the star row when the screen it sits on comes into view (the win screen): the interface controller
// leaves the choice of what fills the stars to the scene.
#include "platform/core/registry.h"

namespace tl::game {

class WinStars final : public Component {
 public:
  static void Describe(TypeBuilder<WinStars>& type);

  /// How many stars to fill.
  int stars = 3;

  void OnEnable() override { _pending = true; }
  void OnDisable() override { _pending = false; }
  void Update() override;

 private:
  // Set when the screen is shown and cleared when it is hidden again, so a screen shown and hidden within
  // one step (the level-end group opening on the lose screen) fills nothing.
  bool _pending = false;
};

}  // namespace tl::game
