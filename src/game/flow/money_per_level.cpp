/*
 * Rejects an empty table and a negative index before reading, so the vector access stays in
 * bounds.
 */
#include "game/flow/money_per_level.h"

#include <string>

#include "platform/core/log.h"

namespace tl::game {

std::int32_t MoneyPerLevel::GetLevelMoney(std::int32_t LevelIndex) const {
  if (money.empty()) {
    log::Error("The money table is empty: no money for level index " + std::to_string(LevelIndex));
    return 0;
  }
  if (LevelIndex < 0) {
    log::Error("The money table has no entry for the negative level index " + std::to_string(LevelIndex));
    return 0;
  }
  const auto index = static_cast<std::size_t>(LevelIndex);
  // With amounts 10, 20, 30, index 1 gives 20 and index 7 gives 30.
  return index < money.size() ? money[index] : money.back();
}

}  // namespace tl::game
