#pragma once
// The capacity the standard list reaches after `count` appends to a new empty list: 0, then 4, doubling
// at each overflow. The save file writes a list's storage array at this length.
#include <cstdint>

namespace tl::game::nrbf {

inline std::int64_t ListCapacity(std::int64_t count) {
  constexpr std::int64_t kMaxArrayLength = 0x7FEFFFFF;
  if (count <= 0) return 0;
  std::int64_t capacity = 4;
  while (capacity < count) capacity = capacity * 2 > kMaxArrayLength ? count : capacity * 2;
  return capacity;
}

}  // namespace tl::game::nrbf
