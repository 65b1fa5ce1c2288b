#pragma once
// The size of the hash table that the standard dictionary holds after `count` additions without removals:
// 0 before the first, then 3, and at each overflow the first prime of its table at or above twice the
// size. The save file records it as the dictionary's "HashSize"; readers ignore it.
#include <cstdint>

namespace tl::game::nrbf {

std::int32_t DictionaryHashSize(std::int64_t count);

}  // namespace tl::game::nrbf
