#include "game/save/game_data_writer.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "game/save/byte_writer.h"
#include "game/save/hash_size.h"
#include "game/save/list_capacity.h"
#include "game/save/nrbf.h"

namespace tl::game {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// The objects of a saved record that can be referenced more than once, as the standard writer tells them
// apart for its ids. Texts are objects too, but each one is referenced once.
enum class Slot : int {
  Root, Library, Dictionary, Comparer, PairArray, EmptyArray, List0, List1, List2, Items0, Items1, Items2, Count,
};

// The standard writer draws library and object ids from one counter. Every lookup of a referenced object
// advances the counter, except one that repeats the lookup just before it; only an object's first lookup
// hands out an id. A value written inline takes the counter's value, negated. Writing an object that was
// already looked up reads its id without a lookup.
class IdCounter {
 public:
  std::int32_t Lookup(Slot slot) {
    std::int32_t& id = ids_[Index(slot)];
    if (previous_ == slot) return id;
    previous_ = slot;
    const std::int32_t candidate = next_++;
    if (id == 0) id = candidate;
    return id;
  }
  std::int32_t NewText() {
    previous_.reset();
    return next_++;
  }
  std::int32_t InlineValue() { return -next_++; }
  std::int32_t IdOf(Slot slot) const { return ids_[Index(slot)]; }

 private:
  static std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }
  std::array<std::int32_t, static_cast<std::size_t>(Slot::Count)> ids_{};
  std::int32_t next_ = 1;
  std::optional<Slot> previous_;
};

// The classes a save holds. A class record's metadata after its id (class name, member names, their types
// and additional information) is the same in every save, so each is encoded once.
enum class ClassLayout : int { GameData, DictionaryWithoutPairs, DictionaryWithPairs, Comparer, Pair, List, Count };

std::vector<std::uint8_t> EncodeClassInfo(std::string_view className, std::span<const nrbf::Member> members) {
  std::vector<std::uint8_t> bytes;
  nrbf::ByteWriter out(bytes);
  out.String(className);
  out.I32(static_cast<std::int32_t>(members.size()));
  for (const auto& member : members) out.String(member.name);
  for (const auto& member : members) out.U8(static_cast<std::uint8_t>(member.type));
  for (const auto& member : members) {
    if (member.type == BinaryType::Primitive || member.type == BinaryType::PrimitiveArray)
      out.U8(static_cast<std::uint8_t>(member.primitive));
    else if (member.type == BinaryType::SystemClass)
      out.String(member.className);
  }
  return bytes;
}

std::span<const std::uint8_t> EncodedClassInfo(ClassLayout layout) {
  using Encoded = std::array<std::vector<std::uint8_t>, static_cast<std::size_t>(ClassLayout::Count)>;
  static const Encoded encoded = [] {
    const std::span<const nrbf::Member> dictionary(nrbf::kDictionaryMembers);
    return Encoded{EncodeClassInfo(nrbf::kGameDataClass, nrbf::kGameDataMembers),
                   EncodeClassInfo(nrbf::kDictionaryClass, dictionary.first(3)),
                   EncodeClassInfo(nrbf::kDictionaryClass, dictionary.first(4)),
                   EncodeClassInfo(nrbf::kComparerClass, {}),
                   EncodeClassInfo(nrbf::kPairClass, nrbf::kPairMembers),
                   EncodeClassInfo(nrbf::kListClass, nrbf::kListMembers)};
  }();
  return encoded[static_cast<std::size_t>(layout)];
}

class RecordWriter {
 public:
  explicit RecordWriter(const GameData& record) : record_(record), out_(bytes_) {}

  std::vector<std::uint8_t> Write() {
    bytes_.reserve(EstimatedSize());
    const std::int32_t rootId = ids_.Lookup(Slot::Root);
    out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    out_.I32(rootId);
    out_.I32(nrbf::kHeaderId);
    out_.I32(nrbf::kMajorVersion);
    out_.I32(nrbf::kMinorVersion);

    const std::int32_t libraryId = ids_.Lookup(Slot::Library);
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    out_.I32(libraryId);
    out_.String(nrbf::kLibraryName);

    WriteRoot(rootId, libraryId);
    WriteDictionary();
    WriteLists();
    WriteComparer();
    if (HasPairArray()) WritePairArray();
    WriteStorageArrays();
    out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return std::move(bytes_);
  }

 private:
  const std::vector<std::int32_t>& List(int index) const {
    const std::vector<std::int32_t>* lists[] = {&record_.levelStartEventLevels, &record_.levelEndEventLevels,
                                                &record_.levelFailEventLevels};
    return *lists[index];
  }
  // The class records and names take about 1.6 KB; the texts and storage arrays come on top.
  std::size_t EstimatedSize() const {
    std::size_t size = 2048;
    for (const auto* text : {&record_.playerName, &record_.version})
      if (*text) size += (*text)->size();
    for (const auto& entry : record_.UpgradeData.Entries()) size += 32 + entry.key.size();
    for (int i = 0; i < 3; ++i)
      size += 4 * static_cast<std::size_t>(nrbf::ListCapacity(static_cast<std::int64_t>(List(i).size())));
    return size;
  }
  static Slot ListSlot(int index) { return static_cast<Slot>(static_cast<int>(Slot::List0) + index); }
  // An empty list holds the one shared empty array; a list with elements holds an array of its own.
  Slot ItemsSlot(int index) const {
    return List(index).empty() ? Slot::EmptyArray : static_cast<Slot>(static_cast<int>(Slot::Items0) + index);
  }
  // The standard dictionary adds its pair array once it has ever held an entry; ours never removes one.
  bool HasPairArray() const { return !record_.UpgradeData.Empty(); }

  void ClassHeader(RecordType type, std::int32_t id, ClassLayout layout) {
    out_.U8(static_cast<std::uint8_t>(type));
    out_.I32(id);
    out_.Bytes(EncodedClassInfo(layout));
  }
  void ClassWithId(std::int32_t id, std::int32_t metadataId) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
    out_.I32(id);
    out_.I32(metadataId);
  }
  void Reference(std::int32_t id) {
    out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    out_.I32(id);
  }
  void Text(std::string_view text) {
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    out_.I32(ids_.NewText());
    out_.String(text);
  }
  void OptionalText(const std::optional<std::string>& text) {
    if (text)
      Text(*text);
    else
      out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
  }

  void WriteRoot(std::int32_t rootId, std::int32_t libraryId) {
    ClassHeader(RecordType::ClassWithMembersAndTypes, rootId, ClassLayout::GameData);
    out_.I32(libraryId);
    out_.I32(record_.highScore);
    out_.I32(record_.numberOfSessions);
    out_.I32(record_.money);
    OptionalText(record_.playerName);
    out_.Bool(record_.adsDisabled);
    OptionalText(record_.version);
    out_.I32(record_.level);
    out_.I32(record_.stage);
    out_.Bool(record_.audioMuted);
    out_.Bool(record_.hapticMuted);
    out_.I32(record_.AttemptCount);
    Reference(ids_.Lookup(Slot::Dictionary));
    for (int i = 0; i < 3; ++i) Reference(ids_.Lookup(ListSlot(i)));
  }

  void WriteDictionary() {
    const auto& dictionary = record_.UpgradeData;
    ClassHeader(RecordType::SystemClassWithMembersAndTypes, ids_.IdOf(Slot::Dictionary),
                HasPairArray() ? ClassLayout::DictionaryWithPairs : ClassLayout::DictionaryWithoutPairs);
    out_.I32(dictionary.ChangeCount());
    Reference(ids_.Lookup(Slot::Comparer));
    out_.I32(nrbf::DictionaryHashSize(static_cast<std::int64_t>(dictionary.Size())));
    if (HasPairArray()) Reference(ids_.Lookup(Slot::PairArray));
  }

  void WriteLists() {
    std::int32_t firstListId = 0;
    for (int i = 0; i < 3; ++i) {
      const std::int32_t id = ids_.IdOf(ListSlot(i));
      if (i == 0) {
        ClassHeader(RecordType::SystemClassWithMembersAndTypes, id, ClassLayout::List);
        firstListId = id;
      } else {
        ClassWithId(id, firstListId);
      }
      Reference(ids_.Lookup(ItemsSlot(i)));
      // Built by appends alone, a list has changed once per element.
      const auto size = static_cast<std::int32_t>(List(i).size());
      out_.I32(size);
      out_.I32(size);
    }
  }

  void WriteComparer() {
    ClassHeader(RecordType::SystemClassWithMembersAndTypes, ids_.IdOf(Slot::Comparer), ClassLayout::Comparer);
  }

  void WritePairArray() {
    const auto& entries = record_.UpgradeData.Entries();
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    out_.I32(ids_.IdOf(Slot::PairArray));
    out_.U8(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    out_.I32(1);
    out_.I32(static_cast<std::int32_t>(entries.size()));
    out_.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    out_.String(nrbf::kPairClass);
    std::int32_t firstPairId = 0;
    for (const auto& entry : entries) {
      const std::int32_t id = ids_.InlineValue();
      if (firstPairId == 0) {
        ClassHeader(RecordType::SystemClassWithMembersAndTypes, id, ClassLayout::Pair);
        firstPairId = id;
      } else {
        ClassWithId(id, firstPairId);
      }
      Text(entry.key);
      out_.I32(entry.value);
    }
  }

  // In the order the lists first referenced them; the shared empty array only once.
  void WriteStorageArrays() {
    bool emptyWritten = false;
    for (int i = 0; i < 3; ++i) {
      const auto& list = List(i);
      if (list.empty()) {
        if (emptyWritten) continue;
        emptyWritten = true;
      }
      out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      out_.I32(ids_.IdOf(ItemsSlot(i)));
      const std::int64_t capacity = nrbf::ListCapacity(static_cast<std::int64_t>(list.size()));
      out_.I32(static_cast<std::int32_t>(capacity));
      out_.U8(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int32));
      out_.I32s(list);
      out_.ZeroI32s(static_cast<std::size_t>(capacity) - list.size());
    }
  }

  const GameData& record_;
  std::vector<std::uint8_t> bytes_;
  nrbf::ByteWriter out_;
  IdCounter ids_;
};

}  // namespace

std::vector<std::uint8_t> WriteGameData(const GameData& record) { return RecordWriter(record).Write(); }

}  // namespace tl::game
