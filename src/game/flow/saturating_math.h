/*
 * Both functions work in 64 bits, where the result for two 32-bit inputs fits, and clamp before
 * narrowing.
 */
#pragma once
// Int 32 arithmetic that stops at the type's limits instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tl::game {

// 2147483647 + 1 is 2147483648 in 64 bits and comes back as 2147483647.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Subtracting -2147483648 from 0 gives 2147483647; negating b in 32 bits first would overflow.
inline std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
  const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tl::game
