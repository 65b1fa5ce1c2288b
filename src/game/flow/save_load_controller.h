#pragma once
// Keeps the player's record in one file in the persistent data folder. No state of its own: three static
// operations, called only by the game controller.
#include <memory>
#include <string>

#include "game/save/game_data.h"

namespace tl::game {

class SaveLoadController {
 public:
  static constexpr const char* saveFileName = "VorlanGames.vorlan";
  /// Where an unreadable save file is kept (the newest one) before a new record replaces it.
  static constexpr const char* unreadableSuffix = ".unreadable";

  /// The persistent data folder, "/", then saveFileName.
  static std::string SavePath();

  /// Writes the whole record, replacing the file's previous content. The new content goes to a temporary
  /// file beside it, is flushed to the disk and then renamed over the old file, so a failed write leaves the
  /// old file as it was (the failure is logged as an error). Null: logs "There is no Game Data to save!".
  static void SaveData(const GameData* gameData);

  /// The record read back, or null when there is no file ("There is no saved file") or it cannot be read.
  /// An unreadable file is logged as an exception and kept beside the save file under unreadableSuffix.
  static std::unique_ptr<GameData> LoadData();

  /// Deletes the file: "Save Data Deleted.", or "there is no gamedata." when there was none.
  static void RemoveGameData();
};

}  // namespace tl::game
