#pragma once
// The player's whole persistent state: one plain record, saved whole by SaveLoadController. The fields
// are in the order the save file lays them out; their names are the names the file carries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/save/string_int_dictionary.h"

namespace tl::game {

class GameData {
 public:
  enum class EventType : std::int32_t { Start = 0, End = 1, Fail = 2 };

  /// Kept in the file; nothing reads or changes it.
  std::int32_t highScore = 0;
  /// Kept in the file only.
  std::int32_t numberOfSessions = 0;
  /// The money balance.
  std::int32_t money = 0;
  /// Kept in the file only; a file may hold no name at all.
  std::optional<std::string> playerName = std::string("Player 1");
  /// Kept in the file only.
  bool adsDisabled = false;
  /// The application version that stamped the record; none until the first stamp.
  std::optional<std::string> version;
  /// 0-based index of the level being played.
  std::int32_t level = 0;
  /// Kept in the file only.
  std::int32_t stage = 0;
  bool audioMuted = false;
  bool hapticMuted = false;
  /// Tries of the current level: 1 on a new level, one more per restart.
  std::int32_t AttemptCount = 1;
  /// Upgrade key to bought tier index.
  StringIntDictionary UpgradeData;
  /// 1-based level numbers whose start, completion and failure were reported, in reporting order.
  std::vector<std::int32_t> levelStartEventLevels;
  std::vector<std::int32_t> levelEndEventLevels;
  std::vector<std::int32_t> levelFailEventLevels;

  /// Appends `levelIndex` to the list of `eventType`; any other event type does nothing. No duplicate test.
  void AddLevelEvent(std::int32_t levelIndex, EventType eventType);

  bool operator==(const GameData&) const = default;
};

}  // namespace tl::game
