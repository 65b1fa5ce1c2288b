#pragma once
// The pieces of the binary object format that the save file uses: record types, member types and the
// class names of the objects a saved record is made of. Shared by the writer and the reader.
#include <cstdint>
#include <string_view>

namespace tl::game::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ArraySinglePrimitive = 15,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  SystemClass = 3,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };

enum class BinaryArrayType : std::uint8_t { Single = 0 };

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kHeaderId = -1;

/// The library that declares GameData; any library name is accepted when reading.
inline constexpr std::string_view kLibraryName = "Towline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kGameDataClass = "GameData";
inline constexpr std::string_view kDictionaryClass =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
/// Written as the type of the dictionary's comparer member; read past.
inline constexpr std::string_view kComparerInterface =
    "System.Collections.Generic.IEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kComparerClass = "System.Collections.Generic.InternalStringComparer";
/// The class some runtimes' standard writer gives the same comparer (no members either); read, never written.
inline constexpr std::string_view kGenericComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kPairClass =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kPairArrayClass =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]][]";
inline constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

/// One member of a class record: its name, binary type and, where the type needs it, the primitive type or
/// the class name that follows the type list.
struct Member {
  std::string_view name;
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string_view className = {};
};

inline constexpr Member kGameDataMembers[] = {
    {"highScore", BinaryType::Primitive, PrimitiveType::Int32},
    {"numberOfSessions", BinaryType::Primitive, PrimitiveType::Int32},
    {"money", BinaryType::Primitive, PrimitiveType::Int32},
    {"playerName", BinaryType::String},
    {"adsDisabled", BinaryType::Primitive, PrimitiveType::Boolean},
    {"version", BinaryType::String},
    {"level", BinaryType::Primitive, PrimitiveType::Int32},
    {"stage", BinaryType::Primitive, PrimitiveType::Int32},
    {"audioMuted", BinaryType::Primitive, PrimitiveType::Boolean},
    {"hapticMuted", BinaryType::Primitive, PrimitiveType::Boolean},
    {"AttemptCount", BinaryType::Primitive, PrimitiveType::Int32},
    {"UpgradeData", BinaryType::SystemClass, PrimitiveType::Int32, kDictionaryClass},
    {"levelStartEventLevels", BinaryType::SystemClass, PrimitiveType::Int32, kListClass},
    {"levelEndEventLevels", BinaryType::SystemClass, PrimitiveType::Int32, kListClass},
    {"levelFailEventLevels", BinaryType::SystemClass, PrimitiveType::Int32, kListClass},
};

/// The dictionary's members; the last one only once the dictionary has held an entry.
inline constexpr Member kDictionaryMembers[] = {
    {"Version", BinaryType::Primitive, PrimitiveType::Int32},
    {"Comparer", BinaryType::SystemClass, PrimitiveType::Int32, kComparerInterface},
    {"HashSize", BinaryType::Primitive, PrimitiveType::Int32},
    {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::Int32, kPairArrayClass},
};

inline constexpr Member kPairMembers[] = {
    {"key", BinaryType::String},
    {"value", BinaryType::Primitive, PrimitiveType::Int32},
};

inline constexpr Member kListMembers[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32},
};

}  // namespace tl::game::nrbf
