/*
 * Sets up the world the level tests run in and reads back what the level controller did to it. The
 * constructor prepares the data folder and the level list, Make builds a run on them, and EndRun
 * takes that run down so Make can be called again. The list outlives each run, so a controller
 * that changed it would affect the next.
 */
#include "game/flow/level_fixture.h"

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "support/code_template.h"

namespace tl::testing {

namespace {
// Has no behaviour; it only serves as the owner that AddListener takes.
class Listener final : public Component {};
}  // namespace

LevelTest::LevelTest() : dataFolder_("towline_levels") {
  app::SetPersistentDataPath(dataFolder_.Path().string());
  for (int i = 0; i < 10; ++i) order->levelOrder.push_back(MakeLevel("A" + std::to_string(i), i < 2));
}

// Runs before the members are destroyed, so the data folder still exists during shutdown.
LevelTest::~LevelTest() {
  Shutdown();
}

std::shared_ptr<LevelData> LevelTest::MakeLevel(const std::string& name, bool tutorial) {
  auto level = std::make_shared<LevelData>();
  level->levelName = name;
  level->isTutorialLevel = tutorial;
  level->levelObject = MakeTemplate<LevelObject>(name, [](SceneObject& root) { root.AddComponent<LevelObject>(); });
  return level;
}

void LevelTest::Make(const std::function<void(LevelController&)>& configure) {
  SceneObject& object = World().BeginBuild("Services");
  game = &object.AddComponent<GameController>();
  game->autoStart = false;
  levels = &object.AddComponent<LevelController>();
  levels->levelOrder = order;
  levels->useLevelOrder = true;
  // Comes after the defaults, so a test can override them, and before EndBuild.
  if (configure) configure(*levels);
  listener_ = &object.AddComponent<Listener>();
  World().EndBuild(object);
  loadedEvents = 0;
  levels->onLevelLoaded.AddListener(listener_, "count", [this] { ++loadedEvents; });
}

void LevelTest::EndRun() {
  Destroy(game->Object());
  // Destroy is deferred, so a frame must pass before the run is really gone.
  Step();
  game = nullptr;
  levels = nullptr;
}

std::string LevelTest::Shown() const {
  return levels->CurrentLevelData() ? levels->CurrentLevelData()->levelName : std::string();
}

std::vector<std::string> LevelTest::Holders() {
  std::vector<std::string> names;
  for (SceneObject* root : World().ActiveScene().RootObjects())
    if (!root->GetComponent<GameController>())
      names.push_back(root->Name() + (root->DestroyRequested() ? " (going)" : ""));
  return names;
}

}  // namespace tl::testing
