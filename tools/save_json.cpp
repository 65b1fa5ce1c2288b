/*
 * Converts the player's record to and from JSON by way of one table that pairs each JSON name with
 * a pointer to the matching member. Writing walks the table, so its order is the order of the
 * output; reading walks the input's keys and looks each one up. The type of the member pointer,
 * held in a variant, selects the conversion. A wrong type, an out-of-range number or an unknown
 * name throws, so a caller never receives a half-read record.
 */
#include "save_json.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace tl::game {
namespace {

using Json = nlohmann::ordered_json;
using Int32Field = std::int32_t GameData::*;
using BoolField = bool GameData::*;
using TextField = std::optional<std::string> GameData::*;
using TiersField = StringIntDictionary GameData::*;
using LevelsField = std::vector<std::int32_t> GameData::*;
using Field = std::variant<Int32Field, BoolField, TextField, TiersField, LevelsField>;

// The record's fields in declaration order: the one list both directions follow.
const std::pair<std::string_view, Field> kFields[] = {
    {"highScore", &GameData::highScore},
    {"numberOfSessions", &GameData::numberOfSessions},
    {"money", &GameData::money},
    {"playerName", &GameData::playerName},
    {"adsDisabled", &GameData::adsDisabled},
    {"version", &GameData::version},
    {"level", &GameData::level},
    {"stage", &GameData::stage},
    {"audioMuted", &GameData::audioMuted},
    {"hapticMuted", &GameData::hapticMuted},
    {"AttemptCount", &GameData::AttemptCount},
    {"UpgradeData", &GameData::UpgradeData},
    {"levelStartEventLevels", &GameData::levelStartEventLevels},
    {"levelEndEventLevels", &GameData::levelEndEventLevels},
    {"levelFailEventLevels", &GameData::levelFailEventLevels},
};

// Never returns, which lets ToInt32 end with a call to it. The value is quoted as JSON, so a text
// given for a number reads: "level" must be an int 32, not "3".
[[noreturn]] void Invalid(const std::string& field, const char* expected, const Json& value) {
  throw std::invalid_argument("\"" + field + "\" must be " + expected + ", not " + value.dump());
}

std::int32_t ToInt32(const std::string& field, const Json& value) {
  // The parser stores non-negative integers as unsigned and negative ones as signed. Unsigned is
  // tested first because is_number_integer is true for both, and a huge unsigned value read as
  // int64 could turn negative and pass the range check. So 2147483647 is accepted, while
  // 2147483648 falls through to Invalid, as does 1.0, which is a float to the parser.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(number);
  }
  Invalid(field, "an int 32", value);
}

Json ToJson(const GameData& record, Field field) {
  return std::visit(
      [&](auto member) -> Json {
        // `value` is a const reference, so decay_t has to strip that before the type can be
        // compared with the plain field types.
        const auto& value = record.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
          return value ? Json(*value) : Json(nullptr);
        } else if constexpr (std::is_same_v<Value, StringIntDictionary>) {
          // Made an object up front, so that an empty dictionary is written as {} and not as null.
          Json tiers = Json::object();
          for (const auto& entry : value.Entries()) tiers[entry.key] = entry.value;
          return tiers;
        } else {
          return Json(value);
        }
      },
      field);
}

void FromJson(GameData& record, const std::string& name, Field field, const Json& value) {
  std::visit(
      [&](auto member) {
        auto& target = record.*member;
        using Value = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<Value, std::int32_t>) {
          target = ToInt32(name, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
          if (!value.is_boolean()) Invalid(name, "true or false", value);
          target = value.get<bool>();
        } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
          if (!value.is_null() && !value.is_string()) Invalid(name, "a string or null", value);
          target = value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
        } else if constexpr (std::is_same_v<Value, StringIntDictionary>) {
          if (!value.is_object()) Invalid(name, "an object of int 32 values", value);
          // The key is added to the name, so a bad tier under the key "a" is reported as
          // "UpgradeData.a".
          for (const auto& [key, tier] : value.items()) target.Set(key, ToInt32(name + "." + key, tier));
        } else {
          if (!value.is_array()) Invalid(name, "an array of int 32", value);
          for (const Json& element : value) target.push_back(ToInt32(name + " element", element));
        }
      },
      field);
}

}  // namespace

Json GameDataToJson(const GameData& record) {
  Json json = Json::object();
  for (const auto& [name, field] : kFields) json[std::string(name)] = ToJson(record, field);
  return json;
}

GameData GameDataFromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("the record must be a JSON object, not " + json.dump());
  GameData record;
  for (const auto& item : json.items()) {
    const std::string& name = item.key();  // a plain name: lambdas may not capture structured bindings in clang 14
    const Json& value = item.value();
    const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                     [&](const auto& entry) { return entry.first == name; });
    // Names are compared exactly, case included: "attemptCount" is refused, since the table has
    // "AttemptCount".
    if (field == std::end(kFields)) throw std::invalid_argument("unknown field \"" + name + "\"");
    FromJson(record, name, field->second, value);
  }
  return record;
}

GameData GameDataFromJsonText(std::istream& text) {
  // The parser calls this at each event, and for an opening bracket `depth` counts the brackets
  // already open around it. The record opens at depth 0 and its tiers or a list at 1, so both pass
  // the limit of 2; an array inside a list opens at 2 and throws, which ends the parse.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxRecordJsonDepth)
      throw std::invalid_argument("the record is nested more than " + std::to_string(kMaxRecordJsonDepth) +
                                  " levels deep");
    // Returning true keeps the value; this callback stops a parse but never filters one.
    return true;
  };
  return GameDataFromJson(Json::parse(text, limitDepth));
}

}  // namespace tl::game
