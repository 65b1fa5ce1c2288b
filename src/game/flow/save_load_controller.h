#pragma once
// Keeps the player's record in one file in the persistent data folder. Three static operations, called only
// by the game controller, and the few facts about the file a run needs at its end.
#include <memory>
#include <string>

#include "game/save/game_data.h"

namespace tl::game {

class SaveLoadController {
 public:
  static constexpr const char* saveFileName = "VorlanGames.vorlan";
  /// An unreadable save file is kept beside the save under this suffix and a number, 1 the newest; the
  /// oldest beyond kKeptUnreadableFiles is dropped.
  static constexpr const char* unreadableSuffix = ".unreadable.";
  static constexpr int kKeptUnreadableFiles = 3;

  /// The persistent data folder, "/", then saveFileName.
  static std::string SavePath();

  /// Writes the whole record, replacing the file's previous content. The new content goes to a temporary
  /// file of its own beside it, is flushed to the disk and then renamed over the old file, so a failed write
  /// leaves the old file as it was; the failure is logged as an error and counted. Nothing is written while
  /// saving is held back (see SavingHeldBack). Null: logs "There is no Game Data to save!".
  static void SaveData(const GameData* gameData);

  /// The record read back, or null when there is no file ("There is no saved file") or it cannot be read.
  /// A file whose bytes are not a record (or that is far too large for one) is logged as an exception and
  /// moved aside (unreadableSuffix), so the new record can take its place. A path that holds something this
  /// game cannot read at all (no permission, a folder, a device or FIFO), a file that could not be moved
  /// aside, and a data folder that another game holds all hold saving back for the rest of the run: the
  /// game plays on without writing over what is there.
  static std::unique_ptr<GameData> LoadData();

  /// Deletes the file: "Save Data Deleted.", or "there is no gamedata." when there was none. While saving
  /// is held back the file is left alone.
  static void RemoveGameData();

  /// Whether the last LoadData decided that this run must not write the save file.
  static bool SavingHeldBack();
  /// Saves that were asked for and failed to reach the disk, since the program started.
  static int FailedSaveCount();
};

}  // namespace tl::game
