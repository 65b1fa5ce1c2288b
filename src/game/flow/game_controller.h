#pragma once
// The game's flow: whether a level is being played, the player's record for the whole run, the nine game
// events, the money balance and the move from level to level. The towing code says when a level is won or
// lost, the interface when to go on or play again; this class raises the events the rest of the game
// follows. Events are raised synchronously, so the order of steps in each operation is part of its contract.
#include <cstdint>
#include <memory>

#include "game/flow/game_events.h"
#include "game/flow/money_per_level.h"
#include "game/flow/singleton_for_template.h"
#include "game/save/game_data.h"
#include "platform/core/registry.h"

namespace tl::game {

class GameController final : public SingletonForTemplate<GameController> {
 public:
  // Made anew at creation: listeners are added in code, after creation.
  GameEvent onStart;
  GameEvent onComplete;
  GameEvent onFail;
  GameEvent onRestart;
  GameEvent onPause;
  GameEvent onContinue;
  /// Argument: the 0-based level index to play.
  IntEvent onLevelChanged;
  /// Declared with the others; nothing raises it.
  IntEvent onScoreChanged;
  GameEvent onMoneyChanged;

  // Designer settings.
  /// Save on level advance (and the debug level changes), on destruction, on application pause, resume
  /// and quit.
  bool autoSave = true;
  /// Start playing at the first frame and after every level change.
  bool autoStart = true;
  /// Replace a record that another application version saved.
  bool clearDataForOldVersions = false;
  std::shared_ptr<const MoneyPerLevel> moneyPerLevel;

  static void Describe(TypeBuilder<GameController>& type);

  bool isGameStarted() const { return isGameStarted_; }
  bool isGamePaused() const { return isGamePaused_; }
  std::int32_t score() const { return score_; }
  std::int32_t GetLevel() const { return gameData_->level; }
  /// The player's record; other components change its fields, only this class saves it.
  GameData* GetGameData() const { return gameData_.get(); }
  /// The money table's amount for the current level; 0, with an error logged, when there is no table.
  std::int32_t GetLevelMoney() const;

  // The state machine. Misuse logs an error and changes nothing.
  void StartGame();
  void CompleteGame();
  void LoseGame();
  void PauseGame();
  void ContinueGame();
  void ResetScore() { score_ = 0; }

  /// Adds to the balance (a negative amount lowers it), stopping at the int 32 limits; raises onMoneyChanged.
  /// Does not save.
  void AddMoney(std::int32_t money);
  /// False, changing nothing, when the balance is below `money`; otherwise subtracts it (stopping at the
  /// int 32 limits), raises onMoneyChanged and returns true. Does not save.
  bool SpendMoney(std::int32_t money);

  // Level progression.
  void IncreaseLevel();
  void RestartLevel();
  void DebugIncreaseLevel();
  void DebugDecreaseLevel();

  /// Removes the save file; also the designers' "Clear Save Data" tool button.
  void ClearSaveData();
  /// Removes the save file, replaces the record with a new default one and saves it.
  virtual void CreateNewGameData();

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroyed() override;

  /// Writes the record to the save file now, whatever `autoSave` says (a purchase must not be lost).
  void SaveGame();

 private:
  void AutoSave();
  /// After a debug level change: stop, save if asked, announce the level, start again if asked.
  void ReplayAfterDebugLevelChange();
  void CheckForDebugKeys();

  bool isGameStarted_ = false;
  bool isGamePaused_ = false;
  std::int32_t score_ = 0;
  std::unique_ptr<GameData> gameData_;
};

}  // namespace tl::game
