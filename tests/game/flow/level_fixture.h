#pragma once
// A headless runtime with a fresh data folder, ten levels A0 … A9 (A0 and A1 tutorials) made in code, and a
// scene object holding a game controller and a level controller with designer settings.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "support/headless_fixture.h"
#include "support/test_folder.h"

namespace tl::testing {

// The level tests use the game's types as their own.
using namespace ::tl::game;

class LevelTest : public HeadlessTest {
 protected:
  LevelTest();
  ~LevelTest() override;

  /// A level whose template is an object named `name` carrying a LevelObject.
  static std::shared_ptr<LevelData> MakeLevel(const std::string& name, bool tutorial = false);

  /// Builds the two controllers as scene data would: `configure` sets the level controller's designer
  /// fields before creation; by default the levels come from `order`.
  void Make(const std::function<void(LevelController&)>& configure = {});
  /// Destroys the controllers (the end of a run); Make starts a new one.
  void EndRun();

  /// The name of the level being shown, or "" when none.
  std::string Shown() const;
  /// Holder objects at the scene root, in creation order; " (going)" marks one destroyed this frame.
  std::vector<std::string> Holders();

  std::shared_ptr<LevelOrder> order = std::make_shared<LevelOrder>();
  GameController* game = nullptr;
  LevelController* levels = nullptr;
  int loadedEvents = 0;

 private:
  TestFolder dataFolder_;
  Component* listener_ = nullptr;
};

}  // namespace tl::testing
