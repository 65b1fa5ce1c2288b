// The save file on disk: save, load, remove, and what happens to a file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/flow/save_load_controller.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"
#include "platform/core/files.h"
#include "support/byte_builder.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using SaveLoadTest = testing::GameTest;

TEST_F(SaveLoadTest, SaveWritesTheWholeRecordAndLoadReadsItBack) {
  GameData record;
  record.money = 310;
  record.level = 6;
  record.UpgradeData.Set("Speed", 2);
  record.AddLevelEvent(6, GameData::EventType::End);
  SaveLoadController::SaveData(&record);

  EXPECT_EQ(SavePath(), app::PersistentDataPath() + "/VorlanGames.vorlan");
  EXPECT_EQ(ReadBytes(SavePath()), WriteGameData(record));
  EXPECT_FALSE(files::Exists(SavePath() + ".tmp"));
  const auto loaded = SaveLoadController::LoadData();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, record);
}

TEST_F(SaveLoadTest, MissingRecordOrFileIsLoggedAndNothingIsWritten) {
  SaveLoadController::SaveData(nullptr);
  EXPECT_EQ(CountLogged(LogKind::Error, "There is no Game Data to save!"), 1);
  EXPECT_FALSE(SaveExists());

  EXPECT_EQ(SaveLoadController::LoadData(), nullptr);
  EXPECT_EQ(CountLogged(LogKind::Message, "There is no saved file"), 1);

  SaveLoadController::RemoveGameData();
  EXPECT_EQ(CountLogged(LogKind::Message, "there is no gamedata."), 1);
}

TEST_F(SaveLoadTest, RemoveDeletesTheFile) {
  WriteSave(GameData{});
  SaveLoadController::RemoveGameData();
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(CountLogged(LogKind::Message, "Save Data Deleted."), 1);
}

TEST_F(SaveLoadTest, FailedSaveKeepsThePreviousFile) {
  GameData old;
  old.money = 5;
  WriteSave(old);
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::create_directory(SavePath() + ".tmp");
  GameData newer;
  newer.money = 6;
  SaveLoadController::SaveData(&newer);

  EXPECT_EQ(CountLogged(LogKind::Error, "Could not save the game"), 1);
  EXPECT_EQ(Saved().money, 5);
}

TEST_F(SaveLoadTest, FileThatCannotBeReadAtAllIsMovedAside) {
  std::filesystem::create_directory(SavePath());
  EXPECT_EQ(SaveLoadController::LoadData(), nullptr);
  EXPECT_EQ(CountLogged(LogKind::Exception, "Cannot read the save file"), 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "kept as " + SavePath() + ".unreadable"), 1);
  EXPECT_FALSE(SaveExists());
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() + ".unreadable"));
}

using Bytes = std::vector<std::uint8_t>;
using testing::Replaced;

Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

struct UnreadableFile {
  const char* name;
  Bytes bytes;
};

class UnreadableFileAtStartUp : public testing::GameTest,
                                public ::testing::WithParamInterface<UnreadableFile> {};

// Start-up with an unreadable file: the reason is logged, the file is kept aside, and a new record is
// saved in its place.
TEST_P(UnreadableFileAtStartUp, IsLoggedKeptAsideAndReplaced) {
  const Bytes& bytes = GetParam().bytes;
  WriteSaveBytes(bytes);
  GameController& controller = MakeController();

  EXPECT_EQ(CountLogged(LogKind::Exception, "is unreadable"), 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "kept as " + SavePath() + ".unreadable"), 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "Save Data Deleted."), 1);
  EXPECT_EQ(ReadBytes(SavePath() + ".unreadable"), bytes);
  EXPECT_EQ(Saved(), GameData{});
  EXPECT_EQ(controller.GetGameData()->version, app::Version());
}

const Bytes kGoodFile = [] {
  GameData record;
  record.money = 900;
  record.UpgradeData.Set("Speed", 1);
  record.levelStartEventLevels = {1, 2};
  return WriteGameData(record);
}();

// In kGoodFile the dictionary is object 4 and its comparer object 8.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileAtStartUp,
    ::testing::Values(
        UnreadableFile{"Empty", {}},
        UnreadableFile{"TruncatedInTheHeader", Cut(kGoodFile, 10)},
        UnreadableFile{"TruncatedInTheRecord", Cut(kGoodFile, 400)},
        UnreadableFile{"TruncatedBeforeTheEnd", Cut(kGoodFile, kGoodFile.size() - 1)},
        UnreadableFile{"WrongRecordType", Replaced(kGoodFile, {0, 1, 0, 0, 0}, {11, 1, 0, 0, 0})},
        UnreadableFile{"ForeignClass", Replaced(kGoodFile, {8, 'G', 'a', 'm', 'e'}, {8, 'S', 'h', 'a', 'm'})},
        UnreadableFile{"LengthLargerThanTheFile", Replaced(kGoodFile, {8, 'P', 'l'}, {0xFF, 0x7F, 'P', 'l'})},
        UnreadableFile{"SelfReferencingId", Replaced(kGoodFile, {9, 8, 0, 0, 0}, {9, 4, 0, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::game
