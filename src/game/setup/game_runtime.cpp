/*
 * Turns a bare runtime into a game runtime in a fixed order: types, current project, SDK backend,
 * then the runtime's own settings. MakeGameRuntime sends a newly allocated runtime through the
 * same steps and hands its ownership to the caller.
 */
#include "game/setup/game_runtime.h"

#include "game/setup/register_types.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/file_backend.h"
#include "platform/sdk/quorvex.h"
#include "platform/sdk/recording_backend.h"

namespace tl::game {

void SetUpGameRuntime(Runtime& runtime, const data::ProjectSettings& project, Analytics analytics) {
  RegisterAllTypes();
  data::UseProject(project);
  if (analytics == Analytics::File)
    quorvex::UseBackend<quorvex::FileBackend>();
  else
    quorvex::UseBackend<quorvex::RecordingBackend>();
  data::ApplyProject(project, runtime);
  // Gravity is set on this runtime's physics world separately from ApplyProject.
  PhysicsWorld::Of(runtime).SetGravity(project.gravity);
}

std::unique_ptr<Runtime> MakeGameRuntime(const data::ProjectSettings& project, Analytics analytics) {
  auto runtime = std::make_unique<Runtime>();
  SetUpGameRuntime(*runtime, project, analytics);
  return runtime;
}

}  // namespace tl::game
