#pragma once
// The player's record as JSON: one object with the fields in declaration order, the upgrade tiers as an
// object in insertion order, the reported levels as arrays, absent texts as null.
#include <nlohmann/json.hpp>

#include <istream>

#include "game/save/game_data.h"

namespace tl::game {

nlohmann::ordered_json GameDataToJson(const GameData& record);

/// A record from a JSON object holding any subset of the fields; the others keep their defaults. The lists
/// are built by appending one element at a time to a new empty list, the tiers by adding one key at a time.
/// Throws std::invalid_argument naming the field for an unknown field or a value of the wrong type.
GameData GameDataFromJson(const nlohmann::ordered_json& json);

/// A record is at most this deep (the record, then its tiers object or a list).
inline constexpr int kMaxRecordJsonDepth = 2;

/// Parses JSON text and reads the record from it. Input nested deeper than a record can be is refused while
/// it is parsed, so nothing later walks it deeply. Throws std::invalid_argument for anything that is not a
/// record, nlohmann's parse errors for text that is not JSON.
GameData GameDataFromJsonText(std::istream& text);

}  // namespace tl::game
