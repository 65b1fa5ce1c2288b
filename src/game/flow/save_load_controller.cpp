/*
 * Reads, writes and deletes the save file under one shared switch, heldBack, which LoadData
 * decides and the other operations obey. LoadData therefore has to come before SaveData or
 * RemoveGameData. It checks who holds the data folder, reads the file, and then either returns a
 * record, reports none, or moves unreadable content aside. When the old file cannot be read or
 * moved, saving is switched off so that it is not overwritten.
 */
#include "game/flow/save_load_controller.h"

#include <filesystem>

#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace tl::game {
namespace {

struct SaveState {
  bool heldBack = false;
  // Unlike heldBack, this is not reset by LoadData, so it adds up over the whole program run.
  int failedSaves = 0;
};

SaveState& State() {
  static SaveState state;
  return state;
}

void HoldBack(const std::string& why) {
  State().heldBack = true;
  log::Error(why + ": this game runs without saving.");
}

std::string KeptName(const std::string& path, int number) {
  return path + SaveLoadController::unreadableSuffix + std::to_string(number);
}

// Moves the unreadable file aside under number 1, the older copies one number on and the oldest out. A
// rename needs no room on the disk, so this works on a full disk too. False when the file is still there.
bool KeepAside(const std::string& path) {
  // The error is ignored because the oldest copy often does not exist yet.
  std::error_code ignored;
  std::filesystem::remove(KeptName(path, SaveLoadController::kKeptUnreadableFiles), ignored);
  // Counts down so that each target name is already free: with three kept files, 2 moves to 3,
  // then 1 to 2, which leaves 1 for the new copy.
  for (int number = SaveLoadController::kKeptUnreadableFiles - 1; number >= 1; --number)
    if (files::Exists(KeptName(path, number))) files::Rename(KeptName(path, number), KeptName(path, number + 1));
  if (!files::Rename(path, KeptName(path, 1))) return false;
  log::Message("The unreadable save file was kept as " + KeptName(path, 1));
  return true;
}

// Temporary files left by a game that was stopped while it wrote. Only the game holding the folder may
// clear them: another one's could be in the middle of a write.
void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = std::filesystem::path(files::TemporaryPrefix(path)).filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(files::Folder(path), error)) {
    const std::string name = entry.path().filename().string();
    // The prefix limits deletion to temporaries of this save file, and other files in the folder
    // stay.
    if (name.starts_with(prefix) && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace

std::string SaveLoadController::SavePath() { return files::Join(app::PersistentDataPath(), saveFileName); }

void SaveLoadController::SaveData(const GameData* gameData) {
  if (!gameData) {
    log::Error("There is no Game Data to save!");
    return;
  }
  // Returns silently and without counting a failure, since HoldBack has already logged the reason.
  if (State().heldBack) return;
  const std::string path = SavePath();
  std::string error;
  if (!files::AtomicReplace(path, WriteGameData(*gameData), &error)) {
    ++State().failedSaves;
    log::Error("Could not save the game to " + path + ": " + error);
  }
}

std::unique_ptr<GameData> SaveLoadController::LoadData() {
  const std::string path = SavePath();
  State().heldBack = false;
  // A folder in use stops the writing but not the reading below, so the player's record can still
  // be loaded. Leftovers are cleared only when this game holds the folder.
  if (app::DataFolderInUse())
    HoldBack("The data folder " + app::PersistentDataPath() + " is in use by another game");
  else if (app::HoldsDataFolder())
    RemoveLeftoverTemporaries(path);

  const files::ReadResult file = files::ReadAll(path, kMaxSaveFileBytes);
  // A missing file does not hold saving back, so the caller can create and save a new record.
  if (file.problem == files::ReadProblem::Missing) {
    log::Message("There is no saved file");
    return nullptr;
  }
  if (file.problem == files::ReadProblem::Unreachable || file.problem == files::ReadProblem::NotAFile) {
    HoldBack("Cannot read the save file " + file.error);
    return nullptr;
  }
  GameDataReadResult read;
  // Content that failed to load, such as an oversized file, is not parsed; read.record stays empty
  // and the unreadable path below handles it.
  if (file.Ok()) read = ReadGameData(file.bytes);
  if (read.record) return std::make_unique<GameData>(std::move(*read.record));

  log::Exception("The save file " + path + " is unreadable: " + (file.Ok() ? read.error : file.error));
  // The held-back test comes first, so a game that must not write does not rename the file either.
  if (!State().heldBack && !KeepAside(path))
    HoldBack("The unreadable save file " + path + " could not be kept aside");
  return nullptr;
}

void SaveLoadController::RemoveGameData() {
  const std::string path = SavePath();
  if (!files::Exists(path)) {
    log::Message("there is no gamedata.");
    return;
  }
  if (State().heldBack) {
    log::Warning("The save file " + path + " is left as it is: this game does not save.");
    return;
  }
  if (files::Delete(path))
    log::Message("Save Data Deleted.");
  else
    log::Error("Could not delete the save file " + path);
}

bool SaveLoadController::SavingHeldBack() { return State().heldBack; }
int SaveLoadController::FailedSaveCount() { return State().failedSaves; }

}  // namespace tl::game
