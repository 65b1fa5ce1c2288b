#pragma once
// The objects of a save-file stream as the parser finds them, before their references are followed.
// A reference is an object id; 0 stands for a null reference. Texts and arrays are views into the parsed
// bytes, so a parsed stream is valid only while those bytes are.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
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
  /// The elements as they stand in the stream: 4 bytes each, little-endian.
  std::span<const std::uint8_t> bytes;

  std::size_t Size() const { return bytes.size() / 4; }
};

using StreamObject = std::variant<std::string_view, GameDataObject, DictionaryObject, ComparerObject, PairObject,
                                  PairArrayObject, ListObject, Int32ArrayObject>;

// Its objects live in an arena that a save file's twenty-odd objects fit in, so parsing one costs no heap
// allocations for them; a larger stream spills to the heap.
struct ParsedStream {
  ParsedStream() = default;
  ParsedStream(const ParsedStream&) = delete;
  ParsedStream& operator=(const ParsedStream&) = delete;

  std::int32_t rootId = 0;

 private:
  alignas(std::max_align_t) std::array<std::byte, 8192> arena_;
  std::pmr::monotonic_buffer_resource memory_{arena_.data(), arena_.size()};

 public:
  std::pmr::unordered_map<std::int32_t, StreamObject> objects{&memory_};
};

}  // namespace tl::game::nrbf
