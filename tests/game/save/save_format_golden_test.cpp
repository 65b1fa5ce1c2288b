// The save file's bytes, spelled out record by record from the format's layout.
#include <gtest/gtest.h>

#include <string>

#include "game/save/game_data.h"
#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "support/byte_builder.h"

namespace tl::game {
namespace {

using testing::ByteBuilder;

// Assembles the expected save file by hand with ByteBuilder and compares it with what
// WriteGameData produces. RecordStart gives the header, the library and the record's class,
// NewRecordValues the plain values, and the tests then add references to the dictionary and lists,
// followed by those objects in the order of their ids. Ids run through the whole file, so one
// extra object early on shifts all the later numbers. Two tests compare only the end of the file,
// and one feeds the built bytes to the reader instead.
const std::string kQualifier = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringArg = "[System.String" + kQualifier + "]";
const std::string kInt32Arg = "[System.Int32" + kQualifier + "]";
const std::string kDictionary = "System.Collections.Generic.Dictionary`2[" + kStringArg + "," + kInt32Arg + "]";
const std::string kList = "System.Collections.Generic.List`1[" + kInt32Arg + "]";
const std::string kComparerInterface = "System.Collections.Generic.IEqualityComparer`1[" + kStringArg + "]";
const std::string kInternalComparer = "System.Collections.Generic.InternalStringComparer";
// What some runtimes' standard writer puts in place of the internal comparer, as the member's type too.
const std::string kGenericComparer = "System.Collections.Generic.GenericEqualityComparer`1[" + kStringArg + "]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[" + kStringArg + "," + kInt32Arg + "]";
const std::string kLibrary = "Towline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Record types, the byte that opens each record. The three enums overlap: a byte of 1 is
// kClassWithId here, kStringType as a member's kind and kBoolean as a primitive type, so its
// position decides the meaning.
enum : int {
  kHeader = 0, kClassWithId = 1, kSystemClass = 4, kClass = 5, kString = 6, kBinaryArray = 7,
  kReference = 9, kNull = 10, kEnd = 11, kLibraryRecord = 12, kPrimitiveArray = 15,
};
// The kind of a class member or array element, written before any further detail about its type.
enum : int { kPrimitive = 0, kStringType = 1, kSystemClassType = 3, kPrimitiveArrayType = 7 };
enum : int { kBoolean = 1, kInt32 = 8 };

// Header, library 2 and the record's class record, up to its member values.
ByteBuilder RecordStart() {
  // The header's numbers are the root object's id 1, the header id -1 and format version 1.0.
  ByteBuilder b;
  b.U8({kHeader}).I32s({1, -1, 1, 0});
  b.U8({kLibraryRecord}).I32(2).Str(kLibrary);
  b.U8({kClass}).I32(1).Str("GameData").I32(15);
  b.Strs({"highScore", "numberOfSessions", "money", "playerName", "adsDisabled", "version", "level", "stage",
          "audioMuted", "hapticMuted", "AttemptCount", "UpgradeData", "levelStartEventLevels",
          "levelEndEventLevels", "levelFailEventLevels"});
  // One kind for each of the fifteen members, in the order of the names above.
  b.U8({kPrimitive, kPrimitive, kPrimitive, kStringType, kPrimitive, kStringType, kPrimitive, kPrimitive,
        kPrimitive, kPrimitive, kPrimitive, kSystemClassType, kSystemClassType, kSystemClassType, kSystemClassType});
  // Only primitive members have a type byte here, so there are nine for fifteen members. The two
  // strings need no further detail, and the dictionary and lists give class names instead.
  b.U8({kInt32, kInt32, kInt32, kBoolean, kInt32, kInt32, kBoolean, kBoolean, kInt32});
  b.Strs({kDictionary, kList, kList, kList});
  // Ties the class to library 2, defined at the top of the stream.
  b.I32(2);
  return b;
}

// The record's values from highScore to AttemptCount for a new record: "Player 1" is object 3.
void NewRecordValues(ByteBuilder& b, const char* version) {
  b.I32s({0, 0, 0}).U8({kString}).I32(3).Str("Player 1").U8({0});
  // A null version takes no object id, so the dictionary becomes object 4. A written version is
  // object 4 itself and pushes the dictionary to 5.
  if (version)
    b.U8({kString}).I32(4).Str(version);
  else
    b.U8({kNull});
  // Level and stage are 0, both mute flags are off, and a new record is already on attempt 1.
  b.I32s({0, 0}).U8({0, 0}).I32(1);
}

// Writes only the class description; the caller must follow it with the values in the same order.
// An empty dictionary has three members, and KeyValuePairs is added as a fourth only when there
// are entries.
void DictionaryClass(ByteBuilder& b, int id, bool withPairs, const std::string& comparerType = kComparerInterface) {
  b.U8({kSystemClass}).I32(id).Str(kDictionary).I32(withPairs ? 4 : 3).Strs({"Version", "Comparer", "HashSize"});
  if (withPairs) b.Str("KeyValuePairs");
  b.U8({kPrimitive, kSystemClassType, kPrimitive});
  if (withPairs) b.U8({kSystemClassType});
  b.U8({kInt32}).Str(comparerType).U8({kInt32});
  if (withPairs) b.Str(kPair + "[]");
}

// Describes a list's three members, whose values the caller writes next. The first kInt32 is the
// element type of _items, the other two are the types of _size and _version.
void ListClass(ByteBuilder& b, int id) {
  b.U8({kSystemClass}).I32(id).Str(kList).I32(3).Strs({"_items", "_size", "_version"});
  b.U8({kPrimitiveArrayType, kPrimitive, kPrimitive}).U8({kInt32, kInt32, kInt32});
}

// The comparer has no members, so neither types nor values follow its class name.
void Comparer(ByteBuilder& b, int id, const std::string& className = kInternalComparer) {
  b.U8({kSystemClass}).I32(id).Str(className).I32(0);
}

// Takes its argument by value, so the caller's record stays unstamped.
GameData Stamped(GameData record) {
  record.version = "1.0.3";
  return record;
}

TEST(SaveFormatGolden, NewRecordBeforeTheVersionStamp) {
  ByteBuilder b = RecordStart();
  NewRecordValues(b, nullptr);
  // UpgradeData and the three event lists appear as references 4 to 7; the objects themselves
  // follow below.
  b.U8({kReference}).I32(4).U8({kReference}).I32(5).U8({kReference}).I32(6).U8({kReference}).I32(7);
  DictionaryClass(b, 4, false);
  b.I32(0).U8({kReference}).I32(8).I32(0);
  ListClass(b, 5);
  b.U8({kReference}).I32(9).I32s({0, 0});
  // Lists after the first name only their own id and the id whose class they share, here 6 and 5.
  // All three point at the one empty array, object 9.
  b.U8({kClassWithId}).I32s({6, 5}).U8({kReference}).I32(9).I32s({0, 0});
  b.U8({kClassWithId}).I32s({7, 5}).U8({kReference}).I32(9).I32s({0, 0});
  Comparer(b, 8);
  b.U8({kPrimitiveArray}).I32s({9, 0}).U8({kInt32});
  b.U8({kEnd});

  EXPECT_EQ(WriteGameData(GameData{}), b.Bytes());
}

TEST(SaveFormatGolden, StampedRecordWritesTheVersionAsAString) {
  ByteBuilder b = RecordStart();
  NewRecordValues(b, "1.0.3");
  // Each id is one higher than in the unstamped file, because the version string now holds 4.
  b.U8({kReference}).I32(5).U8({kReference}).I32(6).U8({kReference}).I32(7).U8({kReference}).I32(8);
  DictionaryClass(b, 5, false);
  b.I32(0).U8({kReference}).I32(9).I32(0);
  ListClass(b, 6);
  b.U8({kReference}).I32(10).I32s({0, 0});
  b.U8({kClassWithId}).I32s({7, 6}).U8({kReference}).I32(10).I32s({0, 0});
  b.U8({kClassWithId}).I32s({8, 6}).U8({kReference}).I32(10).I32s({0, 0});
  Comparer(b, 9);
  b.U8({kPrimitiveArray}).I32s({10, 0}).U8({kInt32});
  b.U8({kEnd});

  EXPECT_EQ(WriteGameData(Stamped(GameData{})), b.Bytes());
}

GameData WithOneUpgrade() {
  GameData record = Stamped(GameData{});
  record.UpgradeData.Set("ExampleUpgrade", 0);  // the tier is read first, which adds the entry
  record.UpgradeData.Set("ExampleUpgrade", 1);  // then bought
  return record;
}

// WithOneUpgrade's file, its comparer named as the member's type and as the object's class.
std::vector<std::uint8_t> OneUpgradeFile(const std::string& comparerType, const std::string& comparerClass) {
  ByteBuilder b = RecordStart();
  NewRecordValues(b, "1.0.3");
  b.U8({kReference}).I32(5).U8({kReference}).I32(6).U8({kReference}).I32(7).U8({kReference}).I32(8);
  DictionaryClass(b, 5, true, comparerType);
  // Version is 2 because the entry was set twice, although there is only one pair. Comparer 9,
  // hash size 3 and pair array 10 follow.
  b.I32(2).U8({kReference}).I32(9).I32(3).U8({kReference}).I32(10);
  ListClass(b, 6);
  b.U8({kReference}).I32(11).I32s({0, 0});
  b.U8({kClassWithId}).I32s({7, 6}).U8({kReference}).I32(11).I32s({0, 0});
  b.U8({kClassWithId}).I32s({8, 6}).U8({kReference}).I32(11).I32s({0, 0});
  Comparer(b, 9, comparerClass);
  // The pair array is object 10, with one dimension and a length of 1; its elements follow
  // directly.
  b.U8({kBinaryArray}).I32(10).U8({0}).I32s({1, 1}).U8({kSystemClassType}).Str(kPair);
  // The pair takes the negative id -12, and its key string the next number as a positive id, 13.
  b.U8({kSystemClass}).I32(-12).Str(kPair).I32(2).Strs({"key", "value"}).U8({kStringType, kPrimitive}).U8({kInt32});
  b.U8({kString}).I32(13).Str("ExampleUpgrade").I32(1);
  b.U8({kPrimitiveArray}).I32s({11, 0}).U8({kInt32});
  b.U8({kEnd});
  return b.Bytes();
}

TEST(SaveFormatGolden, FirstUpgradeAddsThePairArray) {
  EXPECT_EQ(WriteGameData(WithOneUpgrade()), OneUpgradeFile(kComparerInterface, kInternalComparer));
}

// The writer keeps its own form; the reader takes a file in either.
TEST(SaveFormatGolden, EitherComparerFormReadsAsTheSameRecord) {
  // Each form gives the comparer's declared member type first, then the class of the comparer
  // object.
  const std::pair<std::string, std::string> forms[] = {{kComparerInterface, kInternalComparer},
                                                       {kGenericComparer, kGenericComparer}};
  for (const auto& [type, className] : forms) {
    const GameDataReadResult read = ReadGameData(OneUpgradeFile(type, className));
    ASSERT_TRUE(read.record) << className << ": " << read.error;
    EXPECT_EQ(*read.record, WithOneUpgrade()) << className;
  }
}

TEST(SaveFormatGolden, LaterPairsPointAtTheFirstPairsClassRecord) {
  GameData record = Stamped(GameData{});
  record.UpgradeData.Set("Speed", 2);
  record.UpgradeData.Set("Income", 0);
  record.UpgradeData.Set("Rope", 1);

  // Pair array 10, empty array 11; then each pair takes a negative id and its key the next one.
  ByteBuilder b;
  b.U8({kBinaryArray}).I32(10).U8({0}).I32s({1, 3}).U8({kSystemClassType}).Str(kPair);
  b.U8({kSystemClass}).I32(-12).Str(kPair).I32(2).Strs({"key", "value"}).U8({kStringType, kPrimitive}).U8({kInt32});
  b.U8({kString}).I32(13).Str("Speed").I32(2);
  // Only the first pair spells out its class. This one has id -14 and points back at -12, so its
  // key and value follow at once.
  b.U8({kClassWithId}).I32s({-14, -12}).U8({kString}).I32(15).Str("Income").I32(0);
  b.U8({kClassWithId}).I32s({-16, -12}).U8({kString}).I32(17).Str("Rope").I32(1);
  b.U8({kPrimitiveArray}).I32s({11, 0}).U8({kInt32});
  b.U8({kEnd});
  const auto& tail = b.Bytes();

  const auto bytes = WriteGameData(record);
  // The tail's start is found by counting back from the end, which is only valid if the file is
  // longer than the tail.
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

TEST(SaveFormatGolden, FiveReportedLevelsFillHalfOfAStorageArrayOfEight) {
  GameData record = Stamped(GameData{});
  for (int level = 1; level <= 5; ++level) record.AddLevelEvent(level, GameData::EventType::Start);

  ByteBuilder b = RecordStart();
  NewRecordValues(b, "1.0.3");
  b.U8({kReference}).I32(5).U8({kReference}).I32(6).U8({kReference}).I32(7).U8({kReference}).I32(8);
  DictionaryClass(b, 5, false);
  b.I32(0).U8({kReference}).I32(9).I32(0);
  ListClass(b, 6);
  // Five additions leave both _size and _version at 5, and the list has its own array 10. The two
  // untouched lists share the empty array 11.
  b.U8({kReference}).I32(10).I32s({5, 5});
  b.U8({kClassWithId}).I32s({7, 6}).U8({kReference}).I32(11).I32s({0, 0});
  b.U8({kClassWithId}).I32s({8, 6}).U8({kReference}).I32(11).I32s({0, 0});
  Comparer(b, 9);
  // The whole storage array is written, not just the used part: five levels and three zeros. Only
  // _size tells them apart.
  b.U8({kPrimitiveArray}).I32s({10, 8}).U8({kInt32}).I32s({1, 2, 3, 4, 5, 0, 0, 0});
  b.U8({kPrimitiveArray}).I32s({11, 0}).U8({kInt32});
  b.U8({kEnd});

  EXPECT_EQ(WriteGameData(record), b.Bytes());
}

// A list that returns to the shared empty array after another array was looked up costs the id counter a
// step, as with the standard writer: the pair written afterwards shows it.
TEST(SaveFormatGolden, ReturningToTheSharedEmptyArraySkipsAnId) {
  GameData record = Stamped(GameData{});
  // Ids so far: version 4, dictionary 5, lists 6 to 8, comparer 9, pairs 10. List 6 takes the
  // empty array 11, list 7 its own array 12, and list 8 goes back to 11, which uses up 13. The
  // pair is therefore -14 and its key 15.
  record.levelEndEventLevels = {3};
  record.UpgradeData.Set("Rope", 1);

  ByteBuilder b;
  b.U8({kClassWithId}).I32s({7, 6}).U8({kReference}).I32(12).I32s({1, 1});
  b.U8({kClassWithId}).I32s({8, 6}).U8({kReference}).I32(11).I32s({0, 0});
  Comparer(b, 9);
  b.U8({kBinaryArray}).I32(10).U8({0}).I32s({1, 1}).U8({kSystemClassType}).Str(kPair);
  b.U8({kSystemClass}).I32(-14).Str(kPair).I32(2).Strs({"key", "value"}).U8({kStringType, kPrimitive}).U8({kInt32});
  b.U8({kString}).I32(15).Str("Rope").I32(1);
  b.U8({kPrimitiveArray}).I32s({11, 0}).U8({kInt32});
  // One stored level still writes four slots, with _size 1 in list 7 marking the first as used.
  b.U8({kPrimitiveArray}).I32s({12, 4}).U8({kInt32}).I32s({3, 0, 0, 0});
  b.U8({kEnd});
  const auto& tail = b.Bytes();

  const auto bytes = WriteGameData(record);
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

}  // namespace
}  // namespace tl::game
