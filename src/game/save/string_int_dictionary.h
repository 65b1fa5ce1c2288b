#pragma once
// A map from text to int 32 that keeps its keys in the order they were first added, the way the player's
// record stores its upgrade tiers. Lookups are logarithmic; iteration follows insertion order.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl::game {

class StringIntDictionary {
 public:
  struct Entry {
    std::string key;
    std::int32_t value = 0;
    bool operator==(const Entry&) const = default;
  };

  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  std::optional<std::int32_t> Find(std::string_view key) const;
  /// Adds the key at the end, or overwrites its value in place. Either way counts one change.
  void Set(std::string_view key, std::int32_t value);

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  /// The entries in the order their keys were first added.
  const std::vector<Entry>& Entries() const { return entries_; }
  /// How many times Set was called, saturating at the int 32 limit (the save file keeps it as the
  /// dictionary's change counter).
  std::int32_t ChangeCount() const { return changeCount_; }

  /// Equal when both hold the same entries in the same order; the change counter is bookkeeping.
  bool operator==(const StringIntDictionary& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::int32_t changeCount_ = 0;
};

}  // namespace tl::game
