// Reading save files back: round trips, streams laid out differently from ours, and unreadable bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "game/save/byte_reader.h"
#include "game/save/game_data.h"
#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "support/byte_builder.h"

namespace tl::game {
namespace {

using testing::ByteBuilder;
using testing::Replaced;
using Bytes = std::vector<std::uint8_t>;

// Checks ReadGameData from three sides: records that WriteGameData wrote must come back equal, a
// hand-built stream with its objects in another order must still be understood, and damaged
// streams must give no record but an error that names the cause. Most damaged inputs start as a
// valid file with a few bytes replaced, so they depend on the ids and layout the writer uses. The
// last test leaves save files aside and calls the UTF-8 check directly.
std::vector<std::int32_t> Levels(int count, int first) {
  std::vector<std::int32_t> levels;
  for (int i = 0; i < count; ++i) levels.push_back(first + i);
  return levels;
}

struct RoundTripCase {
  const char* name;
  GameData record;
};

// Starts from a default record and applies one change. The parameter is a plain function pointer,
// so the lambdas passed in cannot capture; kLongName works because it is at namespace scope.
GameData With(void (*change)(GameData&)) {
  GameData record;
  change(record);
  return record;
}

// The repeated piece is 19 bytes long in UTF-8, so the loop stops after seven rounds at 133 bytes.
// That is just past 127, the longest text whose length fits in a single prefix byte.
const std::string kLongName = [] {
  std::string name;
  while (name.size() <= 127) name += "Jöran 玩家 🚚 ";
  return name;
}();

class SaveRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SaveRoundTrip, ReadsBackWhatWasWritten) {
  const GameData& record = GetParam().record;
  const GameDataReadResult read = ReadGameData(WriteGameData(record));
  // Must stop the test here, since the next line dereferences the record.
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveRoundTrip,
    ::testing::Values(
        RoundTripCase{"Defaults", GameData{}},
        RoundTripCase{"EveryFieldSet", With([](GameData& r) {
                        r.highScore = 12;
                        r.numberOfSessions = 3;
                        r.money = 4500;
                        r.adsDisabled = true;
                        r.version = "2.1.0";
                        r.level = 41;
                        r.stage = 2;
                        r.audioMuted = true;
                        r.hapticMuted = true;
                        r.AttemptCount = 7;
                        r.UpgradeData.Set("Speed", 2);
                        // An upgrade at tier 0 is still an entry and must not be dropped on the
                        // way.
                        r.UpgradeData.Set("Income", 0);
                        r.levelStartEventLevels = {1, 2, 3};
                        r.levelEndEventLevels = {1, 2};
                        // Repeated levels must survive as they are; the list is not a set.
                        r.levelFailEventLevels = {3, 3, 3};
                      })},
        RoundTripCase{"NonAsciiNameLongerThan127Bytes", With([](GameData& r) { r.playerName = kLongName; })},
        RoundTripCase{"NoNameAndEmptyVersion", With([](GameData& r) {
                        // A missing name has to come back as missing, not as the default one.
                        r.playerName.reset();
                        r.version = "";
                      })},
        RoundTripCase{"TwoHundredReportedLevels", With([](GameData& r) {
                        r.levelStartEventLevels = Levels(200, 1);
                        r.levelEndEventLevels = Levels(200, 1);
                        // Runs from -50 to 149, so negative and positive levels pass through the
                        // same list.
                        r.levelFailEventLevels = Levels(200, -50);
                      })},
        RoundTripCase{"NegativeMoney", With([](GameData& r) { r.money = -250; })},
        RoundTripCase{"ExtremeValues", With([](GameData& r) {
                        // The limits of a 32-bit integer show that values are neither clamped nor
                        // widened along the way.
                        r.money = std::numeric_limits<std::int32_t>::min();
                        r.highScore = std::numeric_limits<std::int32_t>::max();
                        r.level = std::numeric_limits<std::int32_t>::max();
                        r.UpgradeData.Set("Max", std::numeric_limits<std::int32_t>::min());
                      })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFormat, LongTextTakesATwoByteLengthPrefix) {
  GameData record;
  record.playerName = kLongName;
  const Bytes bytes = WriteGameData(record);
  const auto length = static_cast<std::uint32_t>(kLongName.size());
  // Record type 6 and id 3 come first, then the length in groups of seven bits, low group first.
  // The top bit says that another byte follows: 133 becomes 0x85, 0x01.
  Bytes expected = {6, 3, 0, 0, 0, static_cast<std::uint8_t>(0x80 | (length & 0x7F)),
                    static_cast<std::uint8_t>(length >> 7)};
  expected.insert(expected.end(), kLongName.begin(), kLongName.end());
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
}

// The same kind of record as another writer might order it: the library at 20, the dictionary after its
// pair array, storage arrays before the lists, a name written after the reference to it.
TEST(SaveFormat, ReadsObjectsInAnyOrder) {
  const std::string qualifier = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  const std::string stringArg = "[System.String" + qualifier + "]";
  const std::string intArg = "[System.Int32" + qualifier + "]";
  const std::string dictionary = "System.Collections.Generic.Dictionary`2[" + stringArg + "," + intArg + "]";
  const std::string list = "System.Collections.Generic.List`1[" + intArg + "]";
  const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + stringArg + "," + intArg + "]";

  ByteBuilder b;
  // The same header as the writer's: root object 1, header id -1, version 1.0.
  b.U8({0}).I32s({1, -1, 1, 0});
  // Neither the library's id nor its name matches the writer's, and the file must still be read.
  b.U8({12}).I32(20).Str("SomeOtherModule, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  b.U8({5}).I32(1).Str("GameData").I32(15);
  b.Strs({"highScore", "numberOfSessions", "money", "playerName", "adsDisabled", "version", "level", "stage",
          "audioMuted", "hapticMuted", "AttemptCount", "UpgradeData", "levelStartEventLevels",
          "levelEndEventLevels", "levelFailEventLevels"});
  b.U8({0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 3, 3, 3, 3}).U8({8, 8, 8, 1, 8, 8, 1, 1, 8});
  // The closing 20 has to match the library id defined above.
  b.Strs({dictionary, list, list, list}).I32(20);
  // The name is a reference to object 30, which is defined much later, while the version is
  // written in place as object 31. The reader can therefore settle references only once it has
  // seen the objects behind them.
  b.I32s({5, 6, 70}).U8({9}).I32(30).U8({1}).U8({6}).I32(31).Str("0.9").I32s({3, 1}).U8({0, 1}).I32(2);
  // Dictionary 40, then start list 52, end list 51 and fail list 50, the reverse of the order in
  // which the lists are defined.
  b.U8({9}).I32(40).U8({9}).I32(52).U8({9}).I32(51).U8({9}).I32(50);
  b.U8({15}).I32s({60, 4}).U8({8}).I32s({7, 8, 0, 0});
  b.U8({15}).I32s({61, 0}).U8({8});
  b.U8({4}).I32(50).Str(list).I32(3).Strs({"_items", "_size", "_version"}).U8({7, 0, 0}).U8({8, 8, 8});
  // Size 2 over array 60 gives the fail list 7 and 8; the two zeros after them are spare room.
  b.U8({9}).I32(60).I32s({2, 9});
  b.U8({1}).I32s({51, 50}).U8({9}).I32(61).I32s({0, 4});
  // The start list shares array 60 with the fail list but has size 1, so it holds only 7. Each
  // list must cut the shared storage by its own size.
  b.U8({1}).I32s({52, 50}).U8({9}).I32(60).I32s({1, 1});
  b.U8({6}).I32(30).Str("Ada");
  b.U8({7}).I32(42).U8({0}).I32s({1, 1}).U8({3}).Str(pair);
  // The key is a reference to string 30, the player's name, instead of a string of its own.
  b.U8({4}).I32(-43).Str(pair).I32(2).Strs({"key", "value"}).U8({1, 0}).U8({8}).U8({9}).I32(30).I32(4);
  b.U8({4}).I32(41).Str("System.Collections.Generic.InternalStringComparer").I32(0);
  b.U8({4}).I32(40).Str(dictionary).I32(4).Strs({"Version", "Comparer", "HashSize", "KeyValuePairs"});
  // The declared comparer type is the generic one although object 41 is the internal comparer, so
  // the two names need not agree.
  b.U8({0, 3, 0, 3}).U8({8}).Str("System.Collections.Generic.GenericEqualityComparer`1[" + stringArg + "]");
  // The values are version 9, comparer 41, hash size 3 and pair array 42, which was already
  // defined above.
  b.U8({8}).Str(pair + "[]").I32(9).U8({9}).I32(41).I32(3).U8({9}).I32(42);
  b.U8({11});

  const GameDataReadResult read = ReadGameData(b.Bytes());
  ASSERT_TRUE(read.record) << read.error;
  const GameData& record = *read.record;
  EXPECT_EQ(record.playerName, "Ada");
  EXPECT_EQ(record.version, "0.9");
  EXPECT_EQ(record.money, 70);
  EXPECT_EQ(record.level, 3);
  EXPECT_TRUE(record.hapticMuted);
  EXPECT_EQ(record.AttemptCount, 2);
  EXPECT_EQ(record.UpgradeData.Find("Ada"), 4);  // a key may be the very string the name refers to
  EXPECT_EQ(record.levelStartEventLevels, std::vector<std::int32_t>{7});
  EXPECT_TRUE(record.levelEndEventLevels.empty());
  EXPECT_EQ(record.levelFailEventLevels, (std::vector<std::int32_t>{7, 8}));
}

Bytes NewFile() { return WriteGameData(GameData{}); }

// Expects a length no greater than the file's; a larger one would pad with zeros instead of
// cutting.
Bytes Prefix(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

// Both keys have four letters, so one can be replaced by the other without touching its length
// prefix. That makes a duplicate key the only fault.
Bytes FileWithTwoUpgrades() {
  GameData record;
  record.UpgradeData.Set("Aaaa", 1);
  record.UpgradeData.Set("Bbbb", 2);
  return WriteGameData(record);
}

// Header, library and end record are all in order, and the class has no members, so its name alone
// is the reason for refusal.
Bytes ForeignClass() {
  ByteBuilder b;
  b.U8({0}).I32s({1, -1, 1, 0}).U8({12}).I32(2).Str("Evil").U8({5}).I32(1).Str("Evil.Payload").I32(0).I32(2);
  b.U8({11});
  return b.Bytes();
}

// The reason is a piece of the expected error message, not the full text.
struct UnreadableCase {
  const char* name;
  Bytes bytes;
  const char* reason;
};

// Each case aims at one check in the reader. Changing {9, 9, 0, 0, 0} to {9, 5, 0, 0, 0}, for
// example, makes a list's storage refer to list 5, an object that exists but is not an integer
// array. Raising the byte after such a reference from 0 to 1 claims one element in storage for
// none.
class UnreadableSave : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSave, IsRejectedWithAReason) {
  const GameDataReadResult read = ReadGameData(GetParam().bytes);
  EXPECT_FALSE(read.record);
  // Matching the reason as well as the refusal shows that the intended check fired and not an
  // earlier one.
  EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

// In a new file the dictionary is object 4, the lists 5 to 7, the comparer 8 and the empty array 9.
INSTANTIATE_TEST_SUITE_P(
    Streams, UnreadableSave,
    ::testing::Values(
        UnreadableCase{"Empty", {}, "truncated"},
        UnreadableCase{"TruncatedInTheHeader", Prefix(NewFile(), 9), "truncated"},
        UnreadableCase{"WrongFirstRecord", Bytes{11}, "does not start with a header"},
        UnreadableCase{"OtherFormatVersion", Replaced(NewFile(), {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1},
                                                      {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2}),
                       "unsupported format version 2.0"},
        UnreadableCase{"UnknownRecordType", Replaced(NewFile(), {0, 0, 0, 8, 11}, {0, 0, 0, 8, 42}),
                       "unexpected record type 42"},
        UnreadableCase{"ForeignClass", ForeignClass(), "class \"Evil.Payload\" does not belong in a save file"},
        UnreadableCase{"LengthLargerThanTheFile", Replaced(NewFile(), {8, 'P', 'l', 'a'}, {0xFF, 0x7F, 'P'}),
                       "larger than the"},
        UnreadableCase{"HugeArrayLength", Replaced(NewFile(), {15, 9, 0, 0, 0, 0, 0, 0, 0},
                                                   {15, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}),
                       "does not fit"},
        UnreadableCase{"HugePairArrayLength", Replaced(FileWithTwoUpgrades(), {2, 0, 0, 0, 3},
                                                       {0xFF, 0xFF, 0xFF, 0x7F, 3}),
                       "does not fit"},
        UnreadableCase{"SelfReferencingId", Replaced(NewFile(), {9, 9, 0, 0, 0}, {9, 5, 0, 0, 0}),
                       "refers to object 5, which is not an int 32 array"},
        UnreadableCase{"IdDefinedTwice", Replaced(NewFile(), {1, 6, 0, 0, 0, 5}, {1, 5, 0, 0, 0, 5}),
                       "defined twice"},
        UnreadableCase{"DanglingReference", Replaced(NewFile(), {9, 8, 0, 0, 0}, {9, 99, 0, 0, 0}),
                       "refers to object 99, which is not in the stream"},
        UnreadableCase{"RootIsNotTheRecord", Replaced(NewFile(), {0, 1, 0, 0, 0}, {0, 8, 0, 0, 0}),
                       "the root object refers to object 8, which is not the record"},
        UnreadableCase{"UndefinedLibrary", Replaced(NewFile(), {12, 2, 0, 0, 0}, {12, 3, 0, 0, 0}),
                       "library id 2 is not defined"},
        UnreadableCase{"SizePastTheStorage", Replaced(NewFile(), {9, 9, 0, 0, 0, 0}, {9, 9, 0, 0, 0, 1}),
                       "has 1 elements in storage for 0"},
        UnreadableCase{"DuplicateKey", Replaced(FileWithTwoUpgrades(), {'B', 'b', 'b', 'b'}, {'A', 'a', 'a', 'a'}),
                       "the key \"Aaaa\" occurs twice"},
        UnreadableCase{"BooleanOtherThanZeroOrOne", Replaced(NewFile(), {'1', 0, 10}, {'1', 2, 10}),
                       "neither 0 nor 1"},
        UnreadableCase{"InvalidUtf8", Replaced(NewFile(), {' ', '1'}, {0xC0, 0xAF}), "not valid UTF-8"},
        // Class names are matched, not decoded: one that is not UTF-8 is refused without being echoed.
        UnreadableCase{"ClassNameNotUtf8", Replaced(NewFile(), {'G', 'a', 'm', 'e'}, {0xC0, 0xAF, 'm', 'e'}),
                       "class (a name that is not UTF-8) does not belong"},
        UnreadableCase{"BytesAfterTheEnd", ByteBuilder().Append(NewFile()).U8({0}).Bytes(), "after the end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFormat, EveryTruncationIsUnreadable) {
  GameData record;
  record.version = "1.0";
  // The upgrade and the levels put a pair array, key string and filled storage into the file, so
  // cuts also land inside those.
  record.UpgradeData.Set("Speed", 1);
  record.levelEndEventLevels = {1, 2};
  const Bytes bytes = WriteGameData(record);
  // Stops one byte short of the full size, because the complete file is readable. The shortest cut
  // is no bytes at all, and the longest lacks only the end record.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const GameDataReadResult read = ReadGameData({bytes.data(), length});
    EXPECT_FALSE(read.record) << "cut at " << length;
  }
}

// The validator skips ASCII eight bytes at a time: each fault is tried inside, at the edge of and after such
// a run, and valid sequences must survive the hand-over between the fast and the careful path.
TEST(SaveFormat, Utf8ValidationAroundAsciiRuns) {
  const std::string ascii8 = "Assembly";  // exactly eight bytes
  // Each tail is a valid or faulty ending that the loops below place after ASCII runs of different
  // lengths.
  const struct {
    std::string tail;
    bool valid;
  } cases[] = {
      {"", true},
      {"\xC3\xA9", true},                      // é
      {"\xE2\x82\xAC" + ascii8, true},        // € then more ASCII
      {"\xF0\x9F\x9A\x97", true},            // a four-byte car
      {"\xC0\xAF", false},                     // overlong
      {"\xE2\x82", false},                     // cut short at the end
      {"\xED\xA0\x80", false},                // a surrogate
      {"\xF4\x90\x80\x80", false},           // past U+10FFFF
      {"\x80", false},                          // a lone continuation byte
      {"\xC3" + ascii8, false},                 // a lead byte followed by ASCII
  };
  for (const auto& c : cases)
    for (const std::string& before : {std::string(), std::string("abc"), ascii8, ascii8 + "xyz" + ascii8}) {
      // The runs are 0, 3, 8 and 19 bytes long, so the tail starts either on an eight-byte
      // boundary or three bytes past one.
      EXPECT_EQ(nrbf::IsValidUtf8(before + c.tail), c.valid) << "after " << before.size() << " ASCII bytes";
      // Eight more ASCII bytes must not change the verdict. The sequence cut short at the end
      // becomes one broken off by a letter, which is just as invalid.
      EXPECT_EQ(nrbf::IsValidUtf8(before + c.tail + ascii8), c.valid)
          << "after " << before.size() << " ASCII bytes, with ASCII after";
    }
}

}  // namespace
}  // namespace tl::game
