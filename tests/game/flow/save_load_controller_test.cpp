// The save file on disk: save, load, remove, and what happens to a file that cannot be read.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "game/flow/save_load_controller.h"
#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"
#include "platform/core/files.h"
#include "platform/core/folder_lock.h"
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

// Writes of more than a few bytes fail as on a full disk: the file size limit binds the superuser too.
class FullDisk {
 public:
  FullDisk() : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit full{16, previous_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

TEST_F(SaveLoadTest, FailedSaveKeepsThePreviousFileAndIsCounted) {
  GameData old;
  old.money = 5;
  WriteSave(old);
  GameData newer;
  newer.money = 6;
  const int failedBefore = SaveLoadController::FailedSaveCount();
  {
    FullDisk full;
    SaveLoadController::SaveData(&newer);
  }
  EXPECT_EQ(CountLogged(LogKind::Error, "Could not save the game"), 1);
  EXPECT_EQ(SaveLoadController::FailedSaveCount(), failedBefore + 1);
  EXPECT_EQ(Saved().money, 5);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app::PersistentDataPath()), {}), 1)
      << "the temporary file is gone";
}

// A temporary file that a stopped game left behind is cleared by the next game that holds the folder.
TEST_F(SaveLoadTest, LeftoverTemporaryFilesAreClearedByTheFoldersHolder) {
  const std::string leftover = files::TemporaryPrefix(SavePath()) + "123-0-abc";
  ASSERT_TRUE(files::WriteAll(leftover, {1, 2}));
  EXPECT_EQ(SaveLoadController::LoadData(), nullptr);
  EXPECT_TRUE(files::Exists(leftover)) << "a game that does not hold the folder leaves it";
  std::string error;
  ASSERT_TRUE(app::HoldDataFolder(error)) << error;
  EXPECT_EQ(SaveLoadController::LoadData(), nullptr);
  app::ReleaseDataFolder();
  EXPECT_FALSE(files::Exists(leftover));
}

// A second game on a folder another one holds plays the saved level and writes or moves nothing.
TEST_F(SaveLoadTest, ASecondGameOnAHeldFolderPlaysOnWithoutSaving) {
  GameData saved;
  saved.level = 4;
  WriteSave(saved);
  files::FolderLock firstGame;
  std::string error;
  ASSERT_EQ(firstGame.Take(app::PersistentDataPath(), error), files::FolderLock::Outcome::Held);
  EXPECT_FALSE(app::HoldDataFolder(error));
  EXPECT_TRUE(app::DataFolderInUse());

  GameController& controller = MakeController();
  controller.IncreaseLevel();
  Shutdown();
  app::ReleaseDataFolder();

  EXPECT_EQ(CountLogged(LogKind::Error, "is in use by another game: this game runs without saving."), 1);
  EXPECT_TRUE(SaveLoadController::SavingHeldBack());
  EXPECT_EQ(Saved(), saved);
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
  EXPECT_EQ(CountLogged(LogKind::Message, "kept as " + SavePath() + ".unreadable.1"), 1);
  EXPECT_EQ(ReadBytes(SavePath() + ".unreadable.1"), bytes);
  EXPECT_EQ(Saved(), GameData{});
  EXPECT_EQ(controller.GetGameData()->version, app::Version());
  EXPECT_FALSE(SaveLoadController::SavingHeldBack());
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
        UnreadableFile{"SelfReferencingId", Replaced(kGoodFile, {9, 8, 0, 0, 0}, {9, 4, 0, 0, 0})},
        UnreadableFile{"FarTooLargeForARecord", Bytes(kMaxSaveFileBytes + 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each unreadable file is kept under the next number; the oldest beyond the few kept is dropped.
TEST_F(SaveLoadTest, UnreadableFilesAreKeptNumberedNewestFirst) {
  for (std::uint8_t start = 1; start <= SaveLoadController::kKeptUnreadableFiles + 1; ++start) {
    WriteSaveBytes({start});
    EXPECT_EQ(SaveLoadController::LoadData(), nullptr);
    EXPECT_FALSE(SaveExists());
  }
  for (int number = 1; number <= SaveLoadController::kKeptUnreadableFiles; ++number)
    EXPECT_EQ(ReadBytes(SavePath() + ".unreadable." + std::to_string(number)),
              Bytes{static_cast<std::uint8_t>(SaveLoadController::kKeptUnreadableFiles + 2 - number)});
  EXPECT_FALSE(files::Exists(SavePath() + ".unreadable." + std::to_string(SaveLoadController::kKeptUnreadableFiles + 1)));
}

// On a full disk the unreadable file is still kept (moving it needs no room) and the failed save of the new
// record is reported; nothing the player had is lost.
TEST_F(SaveLoadTest, UnreadableFileOnAFullDiskIsKeptAndTheFailedSaveReported) {
  WriteSaveBytes(Cut(kGoodFile, 40));
  const int failedBefore = SaveLoadController::FailedSaveCount();
  {
    FullDisk full;
    MakeController();
  }
  EXPECT_EQ(ReadBytes(SavePath() + ".unreadable.1"), Cut(kGoodFile, 40));
  EXPECT_EQ(SaveLoadController::FailedSaveCount(), failedBefore + 1);
  EXPECT_EQ(CountLogged(LogKind::Error, "Could not save the game"), 1);
}

// A file that cannot be moved aside is never removed: the game plays a new record without saving over it.
TEST_F(SaveLoadTest, UnreadableFileThatCannotBeKeptIsLeftAlone) {
  WriteSaveBytes({1, 2, 3});
  // Kept copies that are folders with something in them can be neither dropped nor moved on.
  for (int number = 1; number <= SaveLoadController::kKeptUnreadableFiles; ++number)
    std::filesystem::create_directories(SavePath() + ".unreadable." + std::to_string(number) + "/inside");
  GameController& controller = MakeController();
  controller.IncreaseLevel();
  Shutdown();

  EXPECT_EQ(CountLogged(LogKind::Error, "could not be kept aside: this game runs without saving."), 1);
  EXPECT_EQ(ReadBytes(SavePath()), (Bytes{1, 2, 3}));
}

struct UnreachableSave {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class UnreachableSaveAtStartUp : public testing::GameTest, public ::testing::WithParamInterface<UnreachableSave> {};

// Something at the save path that cannot be read at all (rather than bytes that are not a record) is
// reported and left as it is; the game plays a new record and saves nothing.
TEST_P(UnreachableSaveAtStartUp, IsReportedAndLeftAlone) {
  const std::string path = SavePath();
  GetParam().make(path);
  if (IsSkipped()) return;
  const auto type = std::filesystem::symlink_status(path).type();
  GameController& controller = MakeController();
  controller.IncreaseLevel();

  EXPECT_EQ(CountLogged(LogKind::Error, "Cannot read the save file " + path), 1);
  EXPECT_EQ(controller.GetLevel(), 1);
  EXPECT_TRUE(SaveLoadController::SavingHeldBack());
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
  EXPECT_FALSE(files::Exists(path + ".unreadable.1"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnreachableSaveAtStartUp,
    ::testing::Values(
        UnreachableSave{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        UnreachableSave{"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        UnreachableSave{"LinkToAnEndlessDevice",
                        [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        UnreachableSave{"NoPermission",
                        [](const std::string& path) {
                          if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
                          ASSERT_TRUE(files::WriteAll(path, {1}));
                          std::filesystem::permissions(path, std::filesystem::perms::none);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::game
