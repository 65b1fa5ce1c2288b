#pragma once
// The designers' money table: an amount for each level index. Made in the data files, never changed by the game.
#include <cstdint>
#include <vector>

#include "platform/core/registry.h"

namespace tl::game {

class MoneyPerLevel final : public Asset {
 public:
  static void Describe(TypeBuilder<MoneyPerLevel>& type) { type.Field("money", &MoneyPerLevel::money); }

  /// Amounts indexed by level index.
  std::vector<std::int32_t> money;

  /// The entry at `LevelIndex`, or the last entry at or past the end of the table. An empty table or a
  /// negative index is a content error: it is logged and gives 0.
  std::int32_t GetLevelMoney(std::int32_t LevelIndex) const;
};

}  // namespace tl::game
