/*
 * Keeps the play state as two flags, started and paused, beside one GameData record that OnCreate
 * loads through SaveLoadController or makes new. OnCreate has to run first, because the level and
 * money operations use that record without a null check. With autoStart set, Start and the level
 * operations lead into StartGame. Money and attempt changes stay in memory until SaveGame or
 * AutoSave writes the record. Listeners run inside the raising call and see just the fields set
 * before it.
 */
#include "game/flow/game_controller.h"

#include "game/flow/saturating_math.h"
#include "game/flow/save_load_controller.h"
#include "platform/core/application.h"
#include "platform/core/keyboard.h"
#include "platform/core/log.h"

namespace tl::game {

// SpendMoney and SaveGame are not bound to a name here, so unlike AddMoney they are reached from
// code.
void GameController::Describe(TypeBuilder<GameController>& type) {
  type.Field("autoSave", &GameController::autoSave)
      .Field("autoStart", &GameController::autoStart)
      .Field("clearDataForOldVersions", &GameController::clearDataForOldVersions)
      .Field("moneyPerLevel", &GameController::moneyPerLevel)
      .Method("StartGame", &GameController::StartGame)
      .Method("CompleteGame", &GameController::CompleteGame)
      .Method("LoseGame", &GameController::LoseGame)
      .Method("PauseGame", &GameController::PauseGame)
      .Method("ContinueGame", &GameController::ContinueGame)
      .Method("ResetScore", &GameController::ResetScore)
      .Method("IncreaseLevel", &GameController::IncreaseLevel)
      .Method("RestartLevel", &GameController::RestartLevel)
      .Method("DebugIncreaseLevel", &GameController::DebugIncreaseLevel)
      .Method("DebugDecreaseLevel", &GameController::DebugDecreaseLevel)
      .Method("ClearSaveData", &GameController::ClearSaveData)
      .Method("CreateNewGameData", &GameController::CreateNewGameData)
      .Method("AddMoney", &GameController::AddMoney, "money")
      .Event("onStart", &GameController::onStart)
      .Event("onComplete", &GameController::onComplete)
      .Event("onFail", &GameController::onFail)
      .Event("onRestart", &GameController::onRestart)
      .Event("onPause", &GameController::onPause)
      .Event("onContinue", &GameController::onContinue)
      .Event("onLevelChanged", &GameController::onLevelChanged)
      .Event("onScoreChanged", &GameController::onScoreChanged)
      .Event("onMoneyChanged", &GameController::onMoneyChanged);
}

void GameController::OnCreate() {
  SingletonForTemplate::OnCreate();
  onStart = GameEvent();
  onComplete = GameEvent();
  onFail = GameEvent();
  onRestart = GameEvent();
  onPause = GameEvent();
  onContinue = GameEvent();
  onLevelChanged = IntEvent();
  onScoreChanged = IntEvent();
  onMoneyChanged = GameEvent();

  // LoadData gives null for a missing or unreadable file, and the null test comes first so that
  // the version is read from an existing record. Past this block gameData_ is set, which GetLevel
  // and the money calls depend on.
  gameData_ = SaveLoadController::LoadData();
  // A new record is saved before the stamp, so the stamp reaches the file at the next save.
  if (!gameData_ || (clearDataForOldVersions && gameData_->version != app::Version())) {
    CreateNewGameData();
    gameData_->version = app::Version();
  }
}

void GameController::Start() {
  if (autoStart) StartGame();
}

void GameController::Update() { CheckForDebugKeys(); }

void GameController::OnApplicationPause(bool /*paused*/) { AutoSave(); }
void GameController::OnApplicationQuit() { AutoSave(); }
void GameController::OnDestroyed() { AutoSave(); }

std::int32_t GameController::GetLevelMoney() const {
  if (!moneyPerLevel) {
    log::Error("There is no money table to read the level money from");
    return 0;
  }
  return moneyPerLevel->GetLevelMoney(gameData_->level);
}

void GameController::StartGame() {
  if (isGameStarted_) {
    log::Error("Game is already started.");
    return;
  }
  // Raised before the flag is set: a listener still reads isGameStarted() as false.
  onStart.Raise();
  isGameStarted_ = true;
}

void GameController::CompleteGame() {
  if (!isGameStarted_) return;
  // Listeners run while the score and the started flag still stand, and money they add is included
  // in the save below, which ignores autoSave. Advancing the level belongs after this call
  // returns: with autoStart set, IncreaseLevel called from a listener would meet StartGame's
  // already-started check.
  onComplete.Raise();
  score_ = 0;
  SaveGame();
  isGameStarted_ = false;
}

void GameController::LoseGame() {
  if (!isGameStarted_) return;
  onFail.Raise();
  score_ = 0;
  SaveGame();
  isGameStarted_ = false;
}

void GameController::PauseGame() {
  if (!isGameStarted_) {
    log::Error("You can't pause the game before you start it.");
    return;
  }
  if (isGamePaused_) {
    log::Error("Game is already paused.");
    return;
  }
  // Set before the event, so a listener that asks isGamePaused() gets the new state.
  isGamePaused_ = true;
  onPause.Raise();
}

void GameController::ContinueGame() {
  if (!isGameStarted_) {
    log::Error("You can't continue the game before you start it.");
    return;
  }
  if (!isGamePaused_) {
    log::Error("Game is not paused yet");
    return;
  }
  isGamePaused_ = false;
  onContinue.Raise();
}

void GameController::AddMoney(std::int32_t money) {
  gameData_->money = SaturatingAdd(gameData_->money, money);
  onMoneyChanged.Raise();
}

bool GameController::SpendMoney(std::int32_t money) {
  // A balance of 50 pays a price of 50 and drops to 0, while a price of 51 is refused without an
  // event. A negative amount passes this test and raises the balance, which is where the
  // saturation can apply.
  if (gameData_->money < money) return false;
  gameData_->money = SaturatingSubtract(gameData_->money, money);
  onMoneyChanged.Raise();
  return true;
}

void GameController::IncreaseLevel() {
  gameData_->AttemptCount = 1;
  gameData_->level = SaturatingAdd(gameData_->level, 1);
  // Saved before the event, so the file already holds the new level and its first attempt when
  // listeners start rebuilding.
  AutoSave();
  onLevelChanged.Raise(gameData_->level);
  if (autoStart) StartGame();
}

void GameController::RestartLevel() {
  // The new attempt count is not saved here; it reaches the file with the next save.
  gameData_->AttemptCount = SaturatingAdd(gameData_->AttemptCount, 1);
  // The level is unchanged, but raising this makes LevelController rebuild it. It goes before
  // onRestart so that the rebuild has been requested by the time the restart listeners run.
  onLevelChanged.Raise(gameData_->level);
  onRestart.Raise();
  if (autoStart) StartGame();
}

void GameController::DebugIncreaseLevel() {
  gameData_->level = SaturatingAdd(gameData_->level, 1);
  ReplayAfterDebugLevelChange();
}

void GameController::DebugDecreaseLevel() {
  // Level 0 stays at 0 and is simply replayed.
  if (gameData_->level > 0) gameData_->level -= 1;
  ReplayAfterDebugLevelChange();
}

void GameController::ReplayAfterDebugLevelChange() {
  // Cleared first, or StartGame below would reject a level change made in the middle of play.
  // Neither onComplete nor onFail is raised, and the score is kept.
  isGameStarted_ = false;
  AutoSave();
  onLevelChanged.Raise(gameData_->level);
  if (autoStart) StartGame();
}

void GameController::CheckForDebugKeys() {
  const Keyboard& keys = GetRuntime().Keys();
  // One action at most per frame: R wins over A, and A over D.
  if (keys.WasPressed(Key::R))
    RestartLevel();
  else if (keys.WasPressed(Key::A))
    DebugDecreaseLevel();
  else if (keys.WasPressed(Key::D))
    DebugIncreaseLevel();
}

void GameController::ClearSaveData() { SaveLoadController::RemoveGameData(); }

void GameController::CreateNewGameData() {
  ClearSaveData();
  // This destroys the old record, so a pointer taken earlier from GetGameData() is no longer
  // valid.
  gameData_ = std::make_unique<GameData>();
  SaveGame();
}

void GameController::SaveGame() {
  if (!gameData_) {
    log::Error("There is no Game Data to save");
    return;
  }
  SaveLoadController::SaveData(gameData_.get());
}

void GameController::AutoSave() {
  if (autoSave) SaveGame();
}

}  // namespace tl::game
