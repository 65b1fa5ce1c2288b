/*
 * Turns a save's bytes into a GameData in two passes. ParseStream first collects the objects by
 * id; RecordResolver then starts at the root id and follows the references the record needs,
 * copying what it finds. Two passes let a reference point to an object that stands later in the
 * bytes. A FormatError from either pass ends the read and becomes the result's error text.
 */
#include "game/save/game_data_reader.h"

#include <unordered_set>

#include "game/save/byte_reader.h"
#include "game/save/stream_parser.h"

namespace tl::game {
namespace {

using nrbf::FormatError;

// Follows the root's references through the parsed objects, checking that each names an object of the
// kind its member needs.
class RecordResolver {
 public:
  explicit RecordResolver(const nrbf::ParsedStream& stream) : stream_(stream) {}

  GameData Resolve() {
    const auto& root = Get<nrbf::GameDataObject>(stream_.rootId, "the root object", "the record");
    // The copied values still hold defaults for the referenced members, so each is overwritten
    // below; a null name must replace the default "Player 1".
    GameData record = root.values;
    record.playerName = Text(root.playerName, "playerName");
    record.version = Text(root.version, "version");
    record.UpgradeData = Dictionary(root.upgradeData);
    record.levelStartEventLevels = List(root.lists[0], "levelStartEventLevels");
    record.levelEndEventLevels = List(root.lists[1], "levelEndEventLevels");
    record.levelFailEventLevels = List(root.lists[2], "levelFailEventLevels");
    return record;
  }

 private:
  template <class T>
  const T& Get(std::int32_t id, const std::string& what, const char* kind) const {
    // Id 0 means null; callers that allow null test for it before they come here.
    if (id == 0) throw FormatError(what + " is null");
    auto it = stream_.objects.find(id);
    if (it == stream_.objects.end())
      throw FormatError(what + " refers to object " + std::to_string(id) + ", which is not in the stream");
    const T* object = std::get_if<T>(&it->second);
    if (!object) throw FormatError(what + " refers to object " + std::to_string(id) + ", which is not " + kind);
    return *object;
  }

  std::optional<std::string> Text(std::int32_t id, const std::string& member) const {
    if (id == 0) return std::nullopt;
    return std::string(Get<std::string_view>(id, member, "a string"));
  }

  StringIntDictionary Dictionary(std::int32_t id) const {
    const auto& dictionary = Get<nrbf::DictionaryObject>(id, "UpgradeData", "a dictionary");
    // The comparer holds nothing to copy, but a reference that is not null must still name a
    // comparer object.
    if (dictionary.comparer != 0) Get<nrbf::ComparerObject>(dictionary.comparer, "the comparer", "a comparer");
    StringIntDictionary result;
    if (!dictionary.hasPairs) return result;
    const auto& array = Get<nrbf::PairArrayObject>(dictionary.pairs, "the pair array", "a pair array");
    for (const auto& pair : array.pairs) {
      const std::string key(Get<std::string_view>(pair.key, "a pair's key", "a string"));
      // Set is reached only for new keys, so a file cannot give one key two values.
      if (result.Contains(key)) throw FormatError("the key \"" + key + "\" occurs twice in UpgradeData");
      result.Set(key, pair.value);
    }
    return result;
  }

  std::vector<std::int32_t> List(std::int32_t id, const char* member) const {
    const auto& list = Get<nrbf::ListObject>(id, member, "a list");
    const auto& items = Get<nrbf::Int32ArrayObject>(list.items, std::string(member) + "'s storage", "an int 32 array");
    // Storage may be longer than the list: 5 elements in storage for 8 pass, and only the first 5
    // are asked for below.
    if (list.size < 0 || static_cast<std::size_t>(list.size) > items.Size())
      throw FormatError(std::string(member) + " has " + std::to_string(list.size) + " elements in storage for " +
                        std::to_string(items.Size()));
    std::vector<std::int32_t> elements;
    nrbf::AppendI32s(items.bytes, static_cast<std::size_t>(list.size), elements);
    return elements;
  }

  const nrbf::ParsedStream& stream_;
};

}  // namespace

GameDataReadResult ReadGameData(std::span<const std::uint8_t> bytes) {
  try {
    nrbf::ParsedStream stream;
    nrbf::ParseStream(bytes, stream);
    // The record owns copies of its texts and numbers, so it outlives both the stream and the
    // bytes.
    return {RecordResolver(stream).Resolve(), {}};
  } catch (const FormatError& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace tl::game
