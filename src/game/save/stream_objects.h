#pragma once
// The objects of a save-file stream as the parser finds them, before their references are followed.
// A reference is an object id; 0 stands for a null reference.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "game/save/game_data.h"

namespace tl::game::nrbf {

struct GameDataObject {
  /// The fields held in the record itself; the texts, dictionary and lists are still empty here.
  GameData values;
  std::int32_t playerName = 0;
  std::int32_t version = 0;
  std::int32_t upgradeData = 0;
  std::int32_t lists[3] = {0, 0, 0};
};

struct DictionaryObject {
  std::int32_t comparer = 0;
  bool hasPairs = false;
  std::int32_t pairs = 0;
};

struct ComparerObject {};

struct PairObject {
  std::int32_t key = 0;
  std::int32_t value = 0;
};

struct PairArrayObject {
  std::vector<PairObject> pairs;
};

struct ListObject {
  std::int32_t items = 0;
  std::int32_t size = 0;
};

struct Int32ArrayObject {
  std::vector<std::int32_t> values;
};

using StreamObject = std::variant<std::string, GameDataObject, DictionaryObject, ComparerObject, PairObject,
                                  PairArrayObject, ListObject, Int32ArrayObject>;

struct ParsedStream {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, StreamObject> objects;
};

}  // namespace tl::game::nrbf
