#pragma once
// Lays the player's record out as the save file holds it, byte for byte as the standard writer of the
// binary object format would for the same record.
#include <cstdint>
#include <vector>

#include "game/save/game_data.h"

namespace tl::game {

std::vector<std::uint8_t> WriteGameData(const GameData& record);

}  // namespace tl::game
