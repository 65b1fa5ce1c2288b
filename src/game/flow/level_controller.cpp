#include "game/flow/level_controller.h"

#include <algorithm>
#include <string>

#include "game/flow/game_controller.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl::game {

namespace {
// The same number for the same level at the same index on every platform (FNV-1a). The index keeps levels
// picked at random from following each other in a fixed cycle.
uint64_t LevelSalt(const std::string& name, std::int32_t levelIndex) {
  uint64_t salt = 0xcbf29ce484222325ULL;
  const auto add = [&salt](unsigned char byte) { salt = (salt ^ byte) * 0x100000001b3ULL; };
  for (const char c : name) add(static_cast<unsigned char>(c));
  for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(static_cast<std::uint32_t>(levelIndex) >> shift));
  return salt;
}
}  // namespace

void LevelController::Describe(TypeBuilder<LevelController>& type) {
  type.Field("levelOrder", &LevelController::levelOrder)
      .Field("levels", &LevelController::levels)
      .Field("testLevel", &LevelController::testLevel)
      .Field("repeatLevelStart", &LevelController::repeatLevelStart)
      .Field("autoLoad", &LevelController::autoLoad)
      .Field("loadingType", &LevelController::loadingType)
      .Field("setCurrentLevelManual", &LevelController::setCurrentLevelManual)
      .Field("useLevelOrder", &LevelController::useLevelOrder)
      .Event("onLevelLoaded", &LevelController::onLevelLoaded);
}

void LevelController::OnCreate() {
  SingletonForTemplate::OnCreate();
  onLevelLoaded = GameEvent();
  if (useLevelOrder) SetLevels();
}

void LevelController::SetLevels() {
  levels.clear();
  if (levelOrder) levels = levelOrder->levelOrder;
}

void LevelController::Start() {
  _gameController = GameController::Request();
  GameData* record = _gameController ? _gameController->GetGameData() : nullptr;
  if (_gameController) _gameController->onLevelChanged.AddListener(this, &LevelController::LevelComplete);
  // Not saved here: the record reaches the file at the game controller's next save.
  if (setCurrentLevelManual > 0 && record) record->level = setCurrentLevelManual - 1;
  if (!autoLoad) return;
  ClearPreviousLevel();
  // Without a game controller (Request has logged it) the scene still shows a level: the manual one or the first.
  GetLevelToLoad(record ? record->level : std::max(setCurrentLevelManual - 1, 0));
}

void LevelController::LevelComplete(std::int32_t levelIndex) {
  ClearPreviousLevel();
  GetLevelToLoad(levelIndex);
}

void LevelController::ClearPreviousLevel() {
  SceneObject* holder = currentLevelObject_.Get();
  if (!holder) return;
  Destroy(*holder);
  currentLevelObject_ = nullptr;
  currentLevelData_ = nullptr;
}

void LevelController::GetLevelToLoad(std::int32_t levelIndex) {
  if (testLevel) {
    Load(testLevel, levelIndex);
    return;
  }
  // A negative index (only a hand-edited record has one) takes the repeating path instead of reading before
  // the list.
  if (levelIndex >= 0 && static_cast<size_t>(levelIndex) < levels.size()) {
    Load(levels[static_cast<size_t>(levelIndex)], levelIndex);
    return;
  }
  _tutorialLevelCount += RemoveTutorialLevels();
  const auto count = static_cast<std::int64_t>(levels.size());
  if (count == 0) {
    log::Error("There is no level to load for level index " + std::to_string(levelIndex) +
               ": the level list is empty or holds only tutorial levels");
    return;
  }
  std::int64_t position = 0;
  if (loadingType == LoadType::StartOver) {
    position = (static_cast<std::int64_t>(levelIndex) - _tutorialLevelCount) % count;
    if (position < 0) position += count;
  } else {
    position = random::Range(0, static_cast<int>(count));
  }
  Load(levels[static_cast<size_t>(position)], levelIndex);
}

std::int32_t LevelController::RemoveTutorialLevels() {
  std::int32_t removed = 0;
  for (size_t i = 0; i < levels.size();) {
    if (levels[i] && levels[i]->isTutorialLevel) {
      levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

void LevelController::Load(std::shared_ptr<const LevelData> levelData, std::int32_t levelIndex) {
  if (!levelData || !levelData->levelObject) {
    log::Error("The level to load has no level data or no level template");
    return;
  }
  currentLevelData_ = levelData;
  StartRoutine(LoadLevel(std::move(levelData), levelIndex));
}

Routine LevelController::LoadLevel(std::shared_ptr<const LevelData> levelData, std::int32_t levelIndex) {
  currentLevelData_ = levelData;
  const std::string& name = levelData->levelObject.source->RootName();
  // A level plays the same whenever it is built: first in a run, after others, or again after a restart.
  random::StartOver(LevelSalt(name, levelIndex));
  GetRuntime().StartOverSimulation();
  SceneObject& holder = GetRuntime().CreateObject(name);
  currentLevelObject_ = &holder;
  levelData->levelObject.Instantiate(&holder);
  co_await WaitFrame{};
  onLevelLoaded.Raise();
}

}  // namespace tl::game
