#pragma once
// Chooses the level to build for the player's level index, builds its template under a fresh holder object,
// tears the previous one down and announces, one frame after each build, that a level is in place. Every
// level change of the game controller rebuilds the level. Past the end of the list the levels repeat, in
// order without the tutorial levels or at random.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/game_events.h"
#include "game/flow/level_data.h"
#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace tl::game {

class GameController;

class LevelController final : public SingletonForTemplate<LevelController> {
 public:
  enum class LoadType : std::int32_t { Random = 0, StartOver = 1 };

  static void Describe(TypeBuilder<LevelController>& type);

  /// Copied into `levels` at creation when `useLevelOrder` is set.
  std::shared_ptr<const LevelOrder> levelOrder;
  /// The levels in play order. This controller's own list: dropping the tutorials changes no asset.
  std::vector<std::shared_ptr<const LevelData>> levels;
  /// Raised one frame after a level was built. Made anew at creation.
  GameEvent onLevelLoaded;
  /// When set, this level is built every time, whatever the index.
  std::shared_ptr<const LevelData> testLevel;
  /// A designer field that nothing reads.
  std::int32_t repeatLevelStart = 0;
  /// Build the saved level at the first frame.
  bool autoLoad = true;
  /// How levels repeat past the end of the list.
  LoadType loadingType = LoadType::StartOver;
  /// When greater than 0, the 1-based level the run starts at.
  std::int32_t setCurrentLevelManual = 0;
  /// Take `levels` from `levelOrder`.
  bool useLevelOrder = false;

  /// The level being shown (none before the first build).
  const std::shared_ptr<const LevelData>& CurrentLevelData() const { return currentLevelData_; }
  /// The holder object of the level being shown; broken-off pieces go under it so they leave with the level.
  SceneObject* CurrentLevelObject() const { return currentLevelObject_.Get(); }

  void OnCreate() override;
  void Start() override;

 private:
  void SetLevels();
  void LevelComplete(std::int32_t levelIndex);
  void ClearPreviousLevel();
  void GetLevelToLoad(std::int32_t levelIndex);
  std::int32_t RemoveTutorialLevels();
  void Load(std::shared_ptr<const LevelData> levelData, std::int32_t levelIndex);
  Routine LoadLevel(std::shared_ptr<const LevelData> levelData, std::int32_t levelIndex);

  Ref<GameController> _gameController;
  /// Tutorial entries removed from `levels` in this run.
  std::int32_t _tutorialLevelCount = 0;
  std::shared_ptr<const LevelData> currentLevelData_;
  Ref<SceneObject> currentLevelObject_;
};

}  // namespace tl::game

template <>
struct tl::EnumNames<tl::game::LevelController::LoadType> {
  static constexpr std::pair<const char*, tl::game::LevelController::LoadType> kNames[] = {
      {"Random", tl::game::LevelController::LoadType::Random},
      {"StartOver", tl::game::LevelController::LoadType::StartOver}};
};
