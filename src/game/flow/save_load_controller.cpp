#include "game/flow/save_load_controller.h"

#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace tl::game {
namespace {

// Keeps the unreadable file's bytes beside the save file, where the removal that follows cannot reach them.
// A file that could not even be read is moved there whole instead.
void KeepUnreadable(const std::string& path, const std::optional<std::vector<std::uint8_t>>& bytes) {
  const std::string kept = path + SaveLoadController::unreadableSuffix;
  std::string error;
  const bool ok = bytes ? files::AtomicReplace(kept, *bytes, &error) : files::Rename(path, kept);
  if (ok)
    log::Message("The unreadable save file was kept as " + kept);
  else
    log::Error("Could not keep the unreadable save file as " + kept + (error.empty() ? "" : ": " + error));
}

}  // namespace

std::string SaveLoadController::SavePath() { return files::Join(app::PersistentDataPath(), saveFileName); }

void SaveLoadController::SaveData(const GameData* gameData) {
  if (!gameData) {
    log::Error("There is no Game Data to save!");
    return;
  }
  const std::string path = SavePath();
  std::string error;
  if (!files::AtomicReplace(path, WriteGameData(*gameData), &error))
    log::Error("Could not save the game to " + path + ": " + error);
}

std::unique_ptr<GameData> SaveLoadController::LoadData() {
  const std::string path = SavePath();
  if (!files::Exists(path)) {
    log::Message("There is no saved file");
    return nullptr;
  }
  const auto bytes = files::ReadAll(path);
  if (!bytes) {
    log::Exception("Cannot read the save file " + path);
    KeepUnreadable(path, bytes);
    return nullptr;
  }
  GameDataReadResult read = ReadGameData(*bytes);
  if (!read.record) {
    log::Exception("The save file " + path + " is unreadable: " + read.error);
    KeepUnreadable(path, bytes);
    return nullptr;
  }
  return std::make_unique<GameData>(std::move(*read.record));
}

void SaveLoadController::RemoveGameData() {
  const std::string path = SavePath();
  if (!files::Exists(path)) {
    log::Message("there is no gamedata.");
    return;
  }
  if (files::Delete(path))
    log::Message("Save Data Deleted.");
  else
    log::Error("Could not delete the save file " + path);
}

}  // namespace tl::game
