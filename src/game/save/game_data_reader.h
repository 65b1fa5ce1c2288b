#pragma once
// Reads a save file's bytes back into the player's record. Accepts what the standard writer writes for the
// record (objects in any order, references forward or back) and nothing else: any other class, record
// type, truncation or inconsistency makes the bytes unreadable, with a reason. Never reads past the end,
// and never allocates more than the bytes could hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/save/game_data.h"

namespace tl::game {

/// The largest save file read. A record is a few hundred bytes and grows by a few bytes a level; a file past
/// this limit is not a save.
constexpr std::size_t kMaxSaveFileBytes = std::size_t{4} << 20;

struct GameDataReadResult {
  /// The record, when the bytes were readable.
  std::optional<GameData> record;
  /// Why they were not.
  std::string error;
};

GameDataReadResult ReadGameData(std::span<const std::uint8_t> bytes);

}  // namespace tl::game
