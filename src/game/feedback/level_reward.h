#pragma once
// The money a won level pays: the money table's amount for the level times a multiplier (raised by the
// reward upgrade), counted up to "+N" on its label and paid through a coin burst from its own object. Bound
// in the scene to the game's win.
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace tl::ui {
class Text;
}

namespace tl::game {

class LevelReward final : public Component {
 public:
  static void Describe(TypeBuilder<LevelReward>& type);

  /// Shows "+N" for the amount paid.
  Ref<ui::Text> label;
  /// Applied to the table's amount; the result is rounded and kept within the int 32 range.
  float multiplier = 1.0f;
  /// How long the label takes to count up from "+0" to the amount, seconds; 0 shows the amount at once.
  float countSeconds = 0.6f;

  /// The amount a win of the current level pays.
  std::int32_t Amount() const;
  /// Counts the label up to the amount and pays it through the coin burst.
  void Pay();

 private:
  Routine CountUp(std::int32_t amount);
};

}  // namespace tl::game
