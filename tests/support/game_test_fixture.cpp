/*
 * Ties each test to its own save location by pointing the persistent data path at a temporary
 * folder, which the save helpers then reach through SaveLoadController::SavePath. Saves can be
 * written as records or raw bytes and read back through the game's own reader. Raised events
 * become strings in `events`, pushed by callbacks registered for a single listener component.
 */
#include "support/game_test_fixture.h"

#include "game/flow/save_load_controller.h"
#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"
#include "platform/core/files.h"

namespace tl::testing {
namespace {
class Listener final : public Component {};
}  // namespace

GameTest::GameTest() : dataFolder_("towline") {
  app::SetPersistentDataPath(dataFolder_.Path().string());
  listener_ = &World().CreateObject("Listener").AddComponent<Listener>();
}

GameTest::~GameTest() {
  // The runtime must go while `events` and dataFolder_ still exist, since destroy hooks may raise
  // recorded events or touch the save. The base destructor would reset it only after these members
  // are gone.
  Shutdown();
}

GameController& GameTest::MakeController(const std::function<void(GameController&)>& configure) {
  SceneObject& object = World().BeginBuild("GameController");
  GameController& controller = object.AddComponent<GameController>();
  // Settings go in between AddComponent and EndBuild. The default argument is an empty function,
  // and calling that would throw.
  if (configure) configure(controller);
  World().EndBuild(object);
  return controller;
}

std::string GameTest::SavePath() const { return SaveLoadController::SavePath(); }

bool GameTest::SaveExists() const { return files::Exists(SavePath()); }

GameData GameTest::Saved() const {
  const files::ReadResult file = files::ReadAll(SavePath(), kMaxSaveFileBytes);
  if (!file.Ok()) {
    // ADD_FAILURE does not stop the test, so the caller carries on with a default record.
    ADD_FAILURE() << "no save file: " << file.error;
    return {};
  }
  GameDataReadResult read = ReadGameData(file.bytes);
  if (!read.record) {
    ADD_FAILURE() << "unreadable save file: " << read.error;
    return {};
  }
  return *read.record;
}

void GameTest::WriteSave(const GameData& record) const { WriteSaveBytes(WriteGameData(record)); }

void GameTest::WriteSaveBytes(const std::vector<std::uint8_t>& bytes) const {
  // ASSERT_TRUE returns from this helper only; the calling test still runs on.
  ASSERT_TRUE(files::WriteAll(SavePath(), bytes));
}

std::vector<std::uint8_t> GameTest::ReadBytes(const std::string& path) const {
  // Kept copies of unreadable files may be larger than a save.
  constexpr std::size_t kAnyTestFile = std::size_t{64} << 20;
  return files::ReadAll(path, kAnyTestFile).bytes;
}

void GameTest::Record(GameEvent& event, const std::string& name) {
  event.AddListener(listener_, name, [this, name] { events.push_back(name); });
}

void GameTest::Record(IntEvent& event, const std::string& name) {
  // The value follows the name after a space: 3 raised under "level" is recorded as "level 3".
  event.AddListener(listener_, name, [this, name](std::int32_t value) {
    events.push_back(name + " " + std::to_string(value));
  });
}

}  // namespace tl::testing
