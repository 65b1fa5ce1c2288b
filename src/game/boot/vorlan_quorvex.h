#pragma once
// Turns the game controller's level events into the publisher SDK's level notifications, numbering levels
// from 1. Each level's start and completion are sent at most once per save file (the record remembers what
// was sent), every failure is sent, and a development build sends nothing unless told otherwise.
#include <cstdint>

#include "platform/core/registry.h"

namespace tl::game {

class GameController;

class VorlanQuorvex final : public Component {
 public:
  static void Describe(TypeBuilder<VorlanQuorvex>& type);

  /// Send (and record) nothing in a development build.
  bool muteInDebug = true;

  /// `levelIndex` is the record's 0-based level index.
  void LevelStart(std::int32_t levelIndex);
  void LevelComplete(std::int32_t levelIndex);
  void LevelFail(std::int32_t levelIndex);

  void Start() override;

 private:
  // Listeners: each reads the record's level when its event is raised.
  void OnGameStart();
  void OnGameComplete();
  void OnGameFail();
  bool Muted() const;

  Ref<GameController> _gameController;
};

}  // namespace tl::game
