/*
 * Keeps the entries in a vector and maps each key to its position there, which holds because
 * entries are never removed or reordered.
 */
#include "game/save/string_int_dictionary.h"

#include <limits>

namespace tl::game {

std::optional<std::int32_t> StringIntDictionary::Find(std::string_view key) const {
  auto it = index_.find(key);
  if (it == index_.end()) return std::nullopt;
  return entries_[it->second].value;
}

void StringIntDictionary::Set(std::string_view key, std::int32_t value) {
  if (changeCount_ < std::numeric_limits<std::int32_t>::max()) ++changeCount_;
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].value = value;
    return;
  }
  // The size before the push is the new entry's index, so this must run before push_back.
  index_.emplace(std::string(key), entries_.size());
  entries_.push_back({std::string(key), value});
}

}  // namespace tl::game
