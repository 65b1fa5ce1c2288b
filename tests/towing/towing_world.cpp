/*
 * Sets up a world for towing tests and drives it through simulated fingers. The constructor
 * registers types, applies the project's settings, builds the controllers and the camera, and runs
 * the first step. BuildLevel then instantiates a level template and remembers its holder, which
 * TowAt and CarAt search, so it has to be called before them. The gesture helpers turn world
 * points into pixels through the main camera and step the world after each press, move and
 * release, so that the game meets the input frame by frame.
 */
#include "towing/towing_world.h"

#include <cstdlib>

#include "core/register_core_types.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/camera/register_camera_types.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/input/input.h"
#include "platform/input/register_input_types.h"
#include "platform/particles/register_particle_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/rope/rope_types.h"
#include "towing/anchor.h"
#include "towing/register_towing_types.h"
#include "towing/target_car.h"
#include "towing/target_car_controller.h"
#include "towing/tow.h"
#include "towing/tow_controller.h"

namespace tl::testing {

namespace {
// The main scene's camera.
const Vec3 kCameraPosition{0, 14, -12};
const Vec3 kCameraAngles{50, 0, 0};
constexpr float kCameraFieldOfView = 50.0f;
// How far a dragging finger moves in one frame, pixels.
constexpr float kDragStep = 14.0f;
}  // namespace

TowingWorld::TowingWorld() {
  RegisterPhysicsTypes();
  RegisterRopeTypes();
  render::RegisterRenderTypes();
  RegisterParticleTypes();
  RegisterCameraTypes();
  RegisterInputTypes();
  RegisterCoreTypes();
  RegisterTowingTypes();
  // The assets folder comes from the environment. When the variable is unset, the `&&` below keeps
  // ReadProject from being called with a null path.
  const char* assets = std::getenv("TOWLINE_ASSETS");
  data::ProjectSettings project;
  std::string error;
  EXPECT_TRUE(assets && data::ReadProject(assets, project, error)) << error;
  // Applied first, because the next line moves the settings away.
  data::ApplyProject(project, World());
  data::UseProject(std::move(project));
  frameStep = 1.0 / 60.0;

  game = &MakeController();
  SceneObject& services = World().BeginBuild("Services");
  input = &services.AddComponent<InputController>();
  SceneObject& view = World().CreateObject("Main Camera", &services);
  view.GetTransform().SetPosition(kCameraPosition);
  view.GetTransform().SetEuler(kCameraAngles);
  view.AddComponent<Camera>().fieldOfView = kCameraFieldOfView;
  World().EndBuild(services);
  fingers = std::make_unique<ScriptedInput>(Input::Of(World()));
  Step();
}

SceneObject& TowingWorld::BuildLevel(const std::string& path) {
  const std::shared_ptr<const Template> source = data::LoadTemplate(path);
  EXPECT_TRUE(source) << path;
  // After a failed load the holder is named after the path and gets no children; the expectation
  // above has already failed the test.
  SceneObject& holder = World().CreateObject(source ? source->RootName() : path);
  if (source) source->Instantiate(&holder);
  level = &holder;
  Step();
  return holder;
}

Tow& TowingWorld::TowAt(size_t index) const {
  return *level->GetComponentInChildren<TowController>()->Tows().at(index);
}

TargetCar& TowingWorld::CarAt(size_t index) const {
  return *level->GetComponentInChildren<TargetCarController>()->Cars().at(index);
}

Vec2 TowingWorld::ScreenOf(const Vec3& world) {
  const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

void TowingWorld::DragHookTo(Anchor& hook, const Vec3& world) {
  const Vec2 from = ScreenOf(hook.GetTransform().Position());
  const Vec2 to = ScreenOf(world);
  fingers->PressFinger(0, from);
  Step(2);
  // One move per 14 pixels, rounded down, but at least one so that a very short drag still moves:
  // 100 pixels give 7 steps of about 14.3 pixels.
  const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / kDragStep));
  for (int i = 1; i <= steps; ++i) {
    // Each point is worked out from the start, not added to the previous one, so rounding does not
    // build up and the last step has a factor of exactly 1.
    fingers->MoveFinger(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Step();
  }
  Step(6);
  fingers->ReleaseFinger(0);
  Step(2);
}

void TowingWorld::Hold() {
  // Uses the same finger 0 as DragHookTo and leaves it down until Lift.
  fingers->PressFinger(0, {0.5f * app::ScreenWidth(), 0.92f * app::ScreenHeight()});
  Step();
}

void TowingWorld::Lift() {
  fingers->ReleaseFinger(0);
  Step();
}

}  // namespace tl::testing
