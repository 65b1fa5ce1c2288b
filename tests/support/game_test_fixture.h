#pragma once
// A headless runtime whose persistent data folder is a fresh, empty folder of its own, with helpers to
// build a game controller with designer settings and to read and write the save file directly.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/game_controller.h"
#include "game/save/game_data.h"
#include "support/headless_fixture.h"
#include "support/test_folder.h"

namespace tl::testing {

// The game's fixtures and the tests written in this namespace use the game's types as their own.
using namespace ::tl::game;

class GameTest : public HeadlessTest {
 protected:
  GameTest();
  ~GameTest() override;

  /// A game controller whose settings `configure` sets before its creation step, as scene data would.
  GameController& MakeController(const std::function<void(GameController&)>& configure = {});

  std::string SavePath() const;
  bool SaveExists() const;
  /// The record in the save file (fails the test when it is missing or unreadable).
  GameData Saved() const;
  void WriteSave(const GameData& record) const;
  void WriteSaveBytes(const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> ReadBytes(const std::string& path) const;

  /// Records events by name, in the order they are raised, through a listener object of its own.
  void Record(GameEvent& event, const std::string& name);
  void Record(IntEvent& event, const std::string& name);
  std::vector<std::string> events;

 private:
  TestFolder dataFolder_;
  Component* listener_ = nullptr;
};

}  // namespace tl::testing
