/*
 * Sets up the game runtime from the project settings and then gives tests a level to play, either
 * inside the main scene or under a plain holder object. Levels built here are remembered in
 * built_, which Level, TowAt and CarAt consult first. Gestures start from world positions, are
 * projected to pixels by the main camera and are fed to the scripted fingers while frames run. A
 * camera must therefore exist before DragHookTo or Attach is used.
 */
#include "support/towing_world.h"

#include <cstdlib>

#include "game/feedback/sound_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_data.h"
#include "game/setup/game_runtime.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/input/input.h"
#include "platform/sdk/quorvex.h"
#include "platform/sdk/recording_backend.h"

namespace tl::testing {

namespace {
// The main scene's camera.
const Vec3 kCameraPosition{0, 22, -13};
const Vec3 kCameraAngles{58, 0, 0};
constexpr float kCameraFieldOfView = 50.0f;
}  // namespace

TowingWorld::TowingWorld(Services services, const std::string& assetsFolder, int startLevel) {
  const char* assets = assetsFolder.empty() ? std::getenv("TOWLINE_ASSETS") : assetsFolder.c_str();
  data::ProjectSettings project;
  std::string error;
  // `assets` is null when no folder is given and the variable is unset, so it is tested before
  // ReadProject. EXPECT is used because gtest's fatal assertions cannot appear in a constructor.
  EXPECT_TRUE(assets && data::ReadProject(assets, project, error)) << error;
  game::SetUpGameRuntime(World(), project, game::Analytics::Recording);
  fingers = std::make_unique<ScriptedInput>(Input::Of(World()));

  if (services == Services::MainScene) LoadMainScene(startLevel);
  if (services == Services::InCode) BuildServices();
}

void TowingWorld::BuildServices() {
  game = &MakeController();
  SceneObject& view = World().BeginBuild("Services");
  input = &view.AddComponent<InputController>();
  view.AddComponent<SoundController>();  // the levels' sounds are bound to it
  view.GetTransform().SetPosition(kCameraPosition);
  view.GetTransform().SetEuler(kCameraAngles);
  view.AddComponent<Camera>().fieldOfView = kCameraFieldOfView;
  World().EndBuild(view);
  Step();
}

void TowingWorld::LoadMainScene(int startLevel) {
  EXPECT_TRUE(data::BuildScene(World(), "scenes/main.json"));
  // This has to be set after the scene exists but before the first frame, because that frame
  // builds the level.
  if (startLevel > 0) LevelController::Instance()->setCurrentLevelManual = startLevel;
  game = GameController::Instance();
  input = InputController::Instance();
  Step(2);  // the level is built at the first frame and announced at the next
}

SceneObject& TowingWorld::BuildLevel(const std::string& path) {
  const std::shared_ptr<const Template> source = data::LoadTemplate(path);
  EXPECT_TRUE(source) << path;
  return Build(source.get(), path);
}

SceneObject& TowingWorld::BuildLevel(const LevelData& level) {
  EXPECT_TRUE(level.levelObject) << level.levelName;
  return Build(level.levelObject.source.get(), level.levelName);
}

void TowingWorld::ForEachShippedLevel(const std::function<void(const LevelData&, SceneObject&)>& body) {
  const auto order = data::LoadAsset<LevelOrder>("levels/level_order.json");
  ASSERT_TRUE(order);
  for (const auto& level : order->levelOrder) {
    SceneObject& holder = BuildLevel(*level);
    body(*level, holder);
    Destroy(holder);
    Step();
  }
}

SceneObject& TowingWorld::Build(const Template* source, const std::string& name) {
  // With a null source the caller has already recorded a failure; an empty holder named after the
  // path or level still gives it a valid reference to return.
  SceneObject& holder = World().CreateObject(source ? source->RootName() : name);
  if (source) source->Instantiate(&holder);
  built_ = &holder;
  Step();
  return holder;
}

SceneObject& TowingWorld::Level() const {
  // built_ stays null until BuildLevel runs, so tests on the main scene fall through to the level
  // controller's current level.
  if (built_) return *built_;
  return *LevelController::Instance()->CurrentLevelObject();
}

Tow& TowingWorld::TowAt(size_t index) const {
  return *Level().GetComponentInChildren<TowController>()->Tows().at(index);
}

TargetCar& TowingWorld::CarAt(size_t index) const {
  return *Level().GetComponentInChildren<TargetCarController>()->Cars().at(index);
}

SceneObject& TowingWorld::Named(const std::string& name, const SceneObject* under) {
  SceneObject* found = nullptr;
  for (const auto& scene : World().Scenes())
    scene->ForEachObject([&](SceneObject& o) {
      // The visitor cannot stop the walk, so the `!found` test is what keeps the first match from
      // being replaced by later ones.
      if (!found && o.Name() == name && (!under || o.IsDescendantOf(*under))) found = &o;
    });
  if (found) return *found;
  ADD_FAILURE() << "no object named " << name;
  return World().CreateObject(name);  // a stand-in, so the test fails where it is rather than crashing
}

Vec2 TowingWorld::ScreenOf(const Vec3& world) {
  const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

void TowingWorld::DragHookTo(Anchor& hook, const Vec3& world, bool release) {
  // Both ends are projected before the finger goes down. The drag therefore aims at where the
  // target showed at that moment, even if it moves while the frames run.
  const Vec2 from = ScreenOf(hook.GetTransform().Position());
  const Vec2 to = ScreenOf(world);
  PlayDrag(*fingers, 0, {.from = from, .to = to, .release = release}, [this](int frames) { Step(frames); });
}

void TowingWorld::Attach(size_t tow, size_t car) {
  DragHookTo(*TowAt(tow).Anchor(), CarAt(car).AnchorPoint()->GetTransform().Position());
}

void TowingWorld::Hold() {
  // Halfway across and 92% of the screen height: on a 1000 by 2000 screen this presses at (500,
  // 1840).
  fingers->PressFinger(0, {0.5f * static_cast<float>(app::ScreenWidth()), 0.92f * static_cast<float>(app::ScreenHeight())});
  Step();
}

void TowingWorld::Lift() {
  fingers->ReleaseFinger(0);
  Step();
}

bool TowingWorld::PlayUntil(const std::function<bool()>& done, double seconds) {
  const double end = World().Time() + seconds;
  // The condition is checked before the clock. One that already holds runs no frames, and one that
  // comes true on the last frame still counts as met.
  while (!done()) {
    if (World().Time() >= end) return false;
    Step();
  }
  return true;
}

bool TowingWorld::PlayUntilTheEnd(double seconds) {
  // A game that has not been started also counts as ended, so this then returns true at once
  // without running a frame.
  return PlayUntil([this] { return !game->isGameStarted(); }, seconds);
}

}  // namespace tl::testing
