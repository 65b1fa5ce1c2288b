/*
 * Reads a save stream once from front to back and files its objects by id in a ParsedStream. After
 * the header, Parse dispatches on each record's type byte until the end record. Class records are
 * checked against the member tables in nrbf.h, and their layouts are kept so that later records
 * can cite them by id. References between objects are stored as plain ids and not followed, so
 * they may point forward. Anything unexpected goes to the reader's Fail, which must not return,
 * because the code after it relies on the check having passed.
 */
#include "game/save/stream_parser.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "game/save/byte_reader.h"
#include "game/save/nrbf.h"

namespace tl::game::nrbf {
namespace {

enum class ClassKind { GameData, Dictionary, Comparer, Pair, List };

// The members are a view of a constant table, so a layout can be copied freely and stays valid.
struct ClassLayout {
  ClassKind kind;
  std::span<const Member> members;
};

// Names must match exactly, type arguments and assembly versions included. The two comparer
// classes map to one kind because neither has members.
std::optional<ClassKind> KindOf(std::string_view className) {
  if (className == kGameDataClass) return ClassKind::GameData;
  if (className == kDictionaryClass) return ClassKind::Dictionary;
  if (className == kComparerClass || className == kGenericComparerClass) return ClassKind::Comparer;
  if (className == kPairClass) return ClassKind::Pair;
  if (className == kListClass) return ClassKind::List;
  return std::nullopt;
}

// A name read from the stream, for an error message; names are read unchecked, so one that is not UTF-8
// is not shown.
std::string Quoted(std::string_view text) {
  if (!IsValidUtf8(text)) return "(a name that is not UTF-8)";
  constexpr std::size_t kShown = 80;
  // The limit counts bytes. If a two-byte character fills bytes 79 and 80, the cut starts at 80,
  // finds a continuation byte there and moves back to 79, which drops the whole character. The
  // UTF-8 check above ensures that a lead byte is found.
  std::size_t cut = std::min(text.size(), kShown);
  // Cut before a character, never inside one.
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shown(text.substr(0, cut));
  if (cut < text.size()) shown += "...";
  return "\"" + shown + "\"";
}

class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, ParsedStream& stream) : in_(bytes), stream_(stream) {
    // A save file holds about twenty objects and a dozen class layouts: no rehash while reading one.
    stream_.objects.reserve(32);
    layouts_.reserve(16);
  }

  void Parse() {
    ReadHeader();
    for (;;) {
      // Taken before the type byte is read, so the error below gives the position of the record
      // itself.
      const std::size_t recordStart = in_.Offset();
      const auto type = static_cast<RecordType>(in_.U8());
      switch (type) {
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithId: ReadTopLevelObject(type); break;
        case RecordType::BinaryObjectString: ReadString(); break;
        case RecordType::BinaryArray: ReadPairArray(); break;
        case RecordType::ArraySinglePrimitive: ReadInt32Array(); break;
        case RecordType::MessageEnd:
          // The end record is the only way out of the loop apart from a failure, and it must be
          // the last byte of the input.
          if (in_.Remaining() != 0) in_.Fail(std::to_string(in_.Remaining()) + " bytes after the end of the stream");
          return;
        // Nulls and references are valid only as member values, so they are refused here along
        // with unknown types.
        default:
          in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " at byte " +
                   std::to_string(recordStart));
      }
    }
  }

 private:
  void ReadHeader() {
    if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      in_.Fail("the stream does not start with a header record");
    // Only stored: whether an object with this id exists, and is a GameData, is checked when
    // references are resolved.
    stream_.rootId = in_.I32();
    in_.I32();  // header id: no headers follow in a save file
    const std::int32_t major = in_.I32();
    const std::int32_t minor = in_.I32();
    if (major != kMajorVersion || minor != kMinorVersion)
      in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  void ReadLibrary() {
    const std::int32_t id = in_.I32();
    in_.StringView();
    // Library ids have a set of their own and are not compared with object ids.
    if (!libraries_.insert(id).second) in_.Fail("library id " + std::to_string(id) + " is defined twice");
  }

  // Zero is reserved for null references. Negative ids are accepted, since the writer gives them
  // to the pairs it writes inline.
  std::int32_t ReadObjectId() {
    const std::int32_t id = in_.I32();
    if (id == 0) in_.Fail("object id 0");
    return id;
  }

  // Every object enters the map here, so an id already taken by an earlier object is refused and
  // never overwritten.
  void Define(std::int32_t id, StreamObject object) {
    if (!stream_.objects.emplace(id, std::move(object)).second)
      in_.Fail("object id " + std::to_string(id) + " is defined twice");
  }

  // A class record's metadata: the class name, its members with their types, and (for a class of our own
  // library) the library id. Returns the layout it describes.
  ClassLayout ReadClassInfo(RecordType type, std::int32_t id) {
    const std::string_view className = in_.NameView();
    const std::optional<ClassKind> found = KindOf(className);
    if (!found) in_.Fail("class " + Quoted(className) + " does not belong in a save file");
    const ClassKind kind = *found;
    const bool ownClass = kind == ClassKind::GameData;
    // GameData must come in the record type that carries a library id, and the other classes in
    // the system type that has none. A mismatch would leave the reader four bytes out of step.
    if (ownClass != (type == RecordType::ClassWithMembersAndTypes))
      in_.Fail("class " + Quoted(className) + " in the wrong kind of class record");

    const std::int32_t count = in_.I32();
    // The count only picks between the two dictionary forms; the comparison below is the real
    // check. A dictionary with 5 members gets the 3-member layout and fails, and a negative count
    // becomes a huge unsigned number and fails too.
    const ClassLayout layout{kind, ExpectedMembers(kind, count)};
    if (static_cast<std::size_t>(count) != layout.members.size())
      in_.Fail("class " + Quoted(className) + " with " + std::to_string(count) + " members");
    // The stream holds all names, then all type bytes, then all additional information, hence
    // three loops. For a list the type bytes are 7, 0, 0 and the additional bytes 8, 8, 8.
    for (const auto& member : layout.members)
      if (in_.NameView() != member.name) in_.Fail("class " + Quoted(className) + " has an unexpected member");
    for (const auto& member : layout.members)
      if (in_.U8() != static_cast<std::uint8_t>(member.type))
        in_.Fail("member \"" + std::string(member.name) + "\" has an unexpected type");
    for (const auto& member : layout.members) ReadAdditionalInfo(member);
    if (ownClass) {
      const std::int32_t library = in_.I32();
      // The library record therefore has to come before the GameData record that names it.
      if (!libraries_.contains(library)) in_.Fail("library id " + std::to_string(library) + " is not defined");
    }
    // Recorded before the values are read, so the second pair of an array can already cite the
    // first one's layout.
    if (!layouts_.emplace(id, layout).second) in_.Fail("object id " + std::to_string(id) + " is defined twice");
    return layout;
  }

  static std::span<const Member> ExpectedMembers(ClassKind kind, std::int32_t count) {
    switch (kind) {
      case ClassKind::GameData: return kGameDataMembers;
      // The fourth member, the pair array, is present only in a dictionary that has held an entry.
      case ClassKind::Dictionary: return {kDictionaryMembers, count == 4 ? 4u : 3u};
      case ClassKind::Comparer: return {};
      case ClassKind::Pair: return kPairMembers;
      case ClassKind::List: return kListMembers;
    }
    return {};
  }

  // Consumes exactly what the member's type calls for: one byte for primitives and primitive
  // arrays, a class name for system classes, nothing for strings. Reading more or less would shift
  // everything after it.
  void ReadAdditionalInfo(const Member& member) {
    switch (member.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (in_.U8() != static_cast<std::uint8_t>(member.primitive))
          in_.Fail("member \"" + std::string(member.name) + "\" has an unexpected primitive type");
        break;
      case BinaryType::SystemClass: {
        // The comparer's declared type varies between writers and is not compared, so it is checked as text;
        // its object is checked instead.
        const bool anyClass = member.className == kComparerInterface;
        const std::string_view className = anyClass ? in_.StringView() : in_.NameView();
        if (!anyClass && className != member.className)
          in_.Fail("member \"" + std::string(member.name) + "\" has the unexpected class " + Quoted(className));
        break;
      }
      case BinaryType::String: break;
    }
  }

  // Reads a class record that cites an earlier one instead of repeating its metadata. Unlike an
  // object reference, the cited id must already have been read, because the layout decides how the
  // following values are laid out.
  ClassLayout ReadClassWithId(std::int32_t id) {
    const std::int32_t metadataId = in_.I32();
    auto it = layouts_.find(metadataId);
    if (it == layouts_.end()) in_.Fail("class record " + std::to_string(metadataId) + " is not defined before use");
    if (stream_.objects.contains(id) || layouts_.contains(id))
      in_.Fail("object id " + std::to_string(id) + " is defined twice");
    return it->second;
  }

  void ReadTopLevelObject(RecordType type) {
    const std::int32_t id = ReadObjectId();
    // The id comes first in both forms of class record; what follows it is either a cited id or
    // the full metadata.
    const ClassLayout layout = type == RecordType::ClassWithId ? ReadClassWithId(id) : ReadClassInfo(type, id);
    switch (layout.kind) {
      case ClassKind::GameData: Define(id, ReadGameDataValues()); break;
      case ClassKind::Dictionary: Define(id, ReadDictionaryValues(layout.members.size() == 4)); break;
      case ClassKind::Comparer: Define(id, ComparerObject{}); break;
      case ClassKind::List: Define(id, ReadListValues()); break;
      // Valid pairs are consumed by ReadInlinePair and do not pass through here.
      case ClassKind::Pair: in_.Fail("a key-value pair outside the pair array");
    }
  }

  // The values carry no names or types, so these reads must keep the order of kGameDataMembers,
  // which ReadClassInfo has already matched against the stream. A change to that table needs the
  // same change here and in the writer.
  GameDataObject ReadGameDataValues() {
    GameDataObject object;
    GameData& values = object.values;
    values.highScore = in_.I32();
    values.numberOfSessions = in_.I32();
    values.money = in_.I32();
    // A string may be written in full at this point; it is then defined as an object of its own
    // and only its id is kept.
    object.playerName = ReadTextValue();
    values.adsDisabled = in_.Bool();
    object.version = ReadTextValue();
    values.level = in_.I32();
    values.stage = in_.I32();
    values.audioMuted = in_.Bool();
    values.hapticMuted = in_.Bool();
    values.AttemptCount = in_.I32();
    object.upgradeData = ReadReferenceValue();
    // The order is start, end, fail, and the resolver picks the lists by these indexes.
    for (auto& list : object.lists) list = ReadReferenceValue();
    return object;
  }

  DictionaryObject ReadDictionaryValues(bool hasPairs) {
    DictionaryObject object;
    in_.I32();  // change counter
    object.comparer = ReadReferenceValue();
    in_.I32();  // hash table size
    object.hasPairs = hasPairs;
    // Without the fourth member the object ends here, and another read would eat into the next
    // record.
    if (hasPairs) object.pairs = ReadReferenceValue();
    return object;
  }

  ListObject ReadListValues() {
    ListObject object;
    object.items = ReadReferenceValue();
    // Taken as it stands; the resolver compares it with the storage length, since the storage may
    // come later in the stream.
    object.size = in_.I32();
    in_.I32();  // change counter
    return object;
  }

  // A text member: a string written here, a reference to one written elsewhere, or null.
  std::int32_t ReadTextValue() {
    const auto type = static_cast<RecordType>(in_.U8());
    if (type == RecordType::BinaryObjectString) return ReadString();
    if (type == RecordType::MemberReference) return ReadReferenceId();
    if (type == RecordType::ObjectNull) return 0;
    in_.Fail("expected a text value, found record type " + std::to_string(static_cast<int>(type)));
  }

  // Dictionaries, lists and arrays are accepted only by reference, so a class record in this
  // position is an error.
  std::int32_t ReadReferenceValue() {
    const auto type = static_cast<RecordType>(in_.U8());
    if (type == RecordType::MemberReference) return ReadReferenceId();
    if (type == RecordType::ObjectNull) return 0;
    in_.Fail("expected a reference, found record type " + std::to_string(static_cast<int>(type)));
  }

  std::int32_t ReadReferenceId() {
    const std::int32_t id = in_.I32();
    if (id == 0) in_.Fail("reference to object id 0");
    return id;
  }

  std::int32_t ReadString() {
    const std::int32_t id = ReadObjectId();
    // Stores a view of the input, not a copy.
    Define(id, in_.StringView());
    return id;
  }

  void ReadPairArray() {
    const std::int32_t id = ReadObjectId();
    if (in_.U8() != static_cast<std::uint8_t>(BinaryArrayType::Single)) in_.Fail("the pair array is not single");
    if (in_.I32() != 1) in_.Fail("the pair array's rank is not 1");
    const std::int32_t length = in_.I32();
    // Every element takes more than one byte, so a longer array cannot fit in what is left.
    if (length < 0 || static_cast<std::size_t>(length) > in_.Remaining())
      in_.Fail("pair array length " + std::to_string(length) + " does not fit the " +
               std::to_string(in_.Remaining()) + " bytes left");
    if (in_.U8() != static_cast<std::uint8_t>(BinaryType::SystemClass)) in_.Fail("the pair array's elements are not pairs");
    if (in_.NameView() != kPairClass) in_.Fail("the pair array's elements are not pairs");
    PairArrayObject array;
    // The first pair normally brings the full class metadata and the later ones cite its id. The
    // vector grows as pairs are read, so a false length alone reserves no memory.
    for (std::int32_t i = 0; i < length; ++i) array.pairs.push_back(ReadInlinePair());
    Define(id, std::move(array));
  }

  PairObject ReadInlinePair() {
    const auto type = static_cast<RecordType>(in_.U8());
    if (type != RecordType::SystemClassWithMembersAndTypes && type != RecordType::ClassWithId)
      in_.Fail("expected a key-value pair, found record type " + std::to_string(static_cast<int>(type)));
    const std::int32_t id = ReadObjectId();
    const ClassLayout layout = type == RecordType::ClassWithId ? ReadClassWithId(id) : ReadClassInfo(type, id);
    if (layout.kind != ClassKind::Pair) in_.Fail("the pair array holds an object that is not a pair");
    PairObject pair;
    pair.key = ReadTextValue();
    pair.value = in_.I32();
    // The pair also goes into the object map, which keeps its id from being used again; the
    // resolver reads the copy in the array.
    Define(id, pair);
    return pair;
  }

  void ReadInt32Array() {
    const std::int32_t id = ReadObjectId();
    const std::int32_t length = in_.I32();
    // Compares element counts, not bytes: with 10 bytes left, at most 2 elements pass. Length 0 is
    // valid, as an empty list has empty storage.
    if (length < 0 || static_cast<std::size_t>(length) > in_.Remaining() / 4)
      in_.Fail("array length " + std::to_string(length) + " does not fit the " + std::to_string(in_.Remaining()) +
               " bytes left");
    if (in_.U8() != static_cast<std::uint8_t>(PrimitiveType::Int32)) in_.Fail("an array that is not of int 32");
    Define(id, Int32ArrayObject{in_.I32Bytes(static_cast<std::size_t>(length))});
  }

  ByteReader in_;
  // Belongs to the caller. After a failure it still holds the objects read up to that point.
  ParsedStream& stream_;
  // The parser's own bookkeeping lives in an arena of its own too.
  alignas(std::max_align_t) std::array<std::byte, 1024> arena_;
  // Must be declared after the arena and before the two containers: members are built in this
  // order and destroyed in reverse, so the containers never outlive their memory. When the arena
  // is full, further blocks come from the default resource.
  std::pmr::monotonic_buffer_resource memory_{arena_.data(), arena_.size()};
  std::pmr::unordered_set<std::int32_t> libraries_{&memory_};
  // Keyed by the id of the object whose class record spelled the layout out.
  std::pmr::unordered_map<std::int32_t, ClassLayout> layouts_{&memory_};
};

}  // namespace

// The views left in the stream point into the given bytes, which must outlive it.
void ParseStream(std::span<const std::uint8_t> bytes, ParsedStream& stream) { StreamParser(bytes, stream).Parse(); }

}  // namespace tl::game::nrbf
