#include "game/boot/vorlan_quorvex.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "platform/core/application.h"
#include "platform/sdk/quorvex.h"

namespace tl::game {

namespace {
// Level numbers are 1-based; 64-bit so that the last index still has a number.
std::int64_t LevelNumber(std::int32_t levelIndex) { return static_cast<std::int64_t>(levelIndex) + 1; }

// The record keeps numbers as int 32. The one number past its range (that of the last index) wraps to the
// int 32 minimum, which no other level has, and is looked up in the same form, so it is still reported once.
std::int32_t Recorded(std::int64_t n) { return static_cast<std::int32_t>(n); }

bool Contains(const std::vector<std::int32_t>& levels, std::int64_t n) {
  return std::find(levels.begin(), levels.end(), Recorded(n)) != levels.end();
}
}  // namespace

void VorlanQuorvex::Describe(TypeBuilder<VorlanQuorvex>& type) { type.Field("muteInDebug", &VorlanQuorvex::muteInDebug); }

void VorlanQuorvex::Start() {
  _gameController = GameController::Request();
  GameController* game = _gameController.Get();
  if (!game) return;
  game->onStart.AddListener(this, &VorlanQuorvex::OnGameStart);
  game->onComplete.AddListener(this, &VorlanQuorvex::OnGameComplete);
  game->onFail.AddListener(this, &VorlanQuorvex::OnGameFail);
  game->onRestart.AddListener(this, &VorlanQuorvex::OnGameFail);
}

void VorlanQuorvex::OnGameStart() { LevelStart(_gameController->GetGameData()->level); }
void VorlanQuorvex::OnGameComplete() { LevelComplete(_gameController->GetGameData()->level); }
void VorlanQuorvex::OnGameFail() { LevelFail(_gameController->GetGameData()->level); }

bool VorlanQuorvex::Muted() const { return muteInDebug && app::IsDevelopmentBuild(); }

void VorlanQuorvex::LevelStart(std::int32_t levelIndex) {
  GameData* record = _gameController ? _gameController->GetGameData() : nullptr;
  const std::int64_t n = LevelNumber(levelIndex);
  if (!record || Contains(record->levelStartEventLevels, n) || Muted()) return;
  quorvex::LevelStarted(n);
  record->AddLevelEvent(Recorded(n), GameData::EventType::Start);
}

void VorlanQuorvex::LevelComplete(std::int32_t levelIndex) {
  GameData* record = _gameController ? _gameController->GetGameData() : nullptr;
  const std::int64_t n = LevelNumber(levelIndex);
  if (!record || Contains(record->levelEndEventLevels, n) || Muted()) return;
  quorvex::LevelCompleted(n);
  record->AddLevelEvent(Recorded(n), GameData::EventType::End);
}

void VorlanQuorvex::LevelFail(std::int32_t levelIndex) {
  GameData* record = _gameController ? _gameController->GetGameData() : nullptr;
  const std::int64_t n = LevelNumber(levelIndex);
  if (!record || Muted()) return;
  quorvex::LevelFailed(n);
  record->AddLevelEvent(Recorded(n), GameData::EventType::Fail);
}

}  // namespace tl::game
