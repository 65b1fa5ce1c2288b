#include "app/game_session.h"

#include <cstdio>
#include <cstdlib>

#include "game/flow/level_controller.h"
#include "game/flow/save_load_controller.h"
#include "game/setup/game_runtime.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/application.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/data/scene_loader.h"

namespace tl::program {

namespace {

// The file the log is appended to, in the data folder.
constexpr const char* kLogFileName = "towline.log";

// --level N starts the run at level N: the first scene with a level controller gives it N as its manual
// start level, before its first frame.
bool StartAtLevel(Scene& scene, int32_t level) {
  bool found = false;
  scene.ForEachObject([&](SceneObject& object) {
    if (auto* levels = object.GetComponent<game::LevelController>()) {
      levels->setCurrentLevelManual = level;
      found = true;
    }
  });
  return found;
}

// Sound goes to a device only when a player is listening: headless and screenshot runs keep time on the
// silent backend and never open one.
void ChooseAudio(const Options& options) {
  std::unique_ptr<AudioBackend> backend;
  if (!options.headless && options.screenshot.empty()) backend = audio::OpenMixerBackend();
  if (!backend) backend = std::make_unique<SilentAudio>();
  audio::SetBackend(std::move(backend));
}

}  // namespace

std::string AssetsFolder(const Options& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  if (const char* fromEnvironment = std::getenv("TOWLINE_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return TOWLINE_DEFAULT_ASSETS;
}

bool EverySaveWritten() {
  const int failed = game::SaveLoadController::FailedSaveCount();
  if (failed > 0) std::fprintf(stderr, "towline: %d save%s of the game failed (see the log)\n", failed, failed == 1 ? "" : "s");
  return failed == 0;
}

GameSession::~GameSession() { Quit(); }

bool GameSession::Boot(const Options& options) {
  if (options.development) app::SetDevelopmentBuild(*options.development);
  if (!options.dataDir.empty()) app::SetPersistentDataPath(options.dataDir);
  log::SetFile(files::Join(app::PersistentDataPath(), kLogFileName));
  // One game writes a data folder at a time; a second one plays on without saving (the save says so).
  if (std::string lockError; !app::HoldDataFolder(lockError) && !app::DataFolderInUse()) log::Warning(lockError);
  if (options.seed) random::Seed(*options.seed);
  if (options.headless) app::SetScreenSize(options.window.first, options.window.second);  // a window sets its own
  data::ProjectSettings project;
  std::string error;
  if (!data::ReadProject(AssetsFolder(options), project, error)) {
    data::ReportError(error);
    return false;
  }
  ChooseAudio(options);
  runtime_ = game::MakeGameRuntime(project, game::Analytics::File);
  data::SceneLoader& loader = runtime_->System<data::SceneLoader>();
  loader.SetLockstep(options.headless);
  if (options.level > 0)
    loader.AddSceneLoadedListener([level = options.level, done = false](Scene& scene) mutable {
      done = done || StartAtLevel(scene, level);
    });
  return loader.LoadSceneNow(0) && data::ErrorCount() == 0;
}

bool GameSession::Frame(double deltaTime) {
  runtime_->Frame(deltaTime);
  return data::ErrorCount() == 0;
}

void GameSession::Quit() {
  if (!runtime_) return;
  runtime_->NotifyApplicationQuit();
  runtime_.reset();
  audio::SetBackend(nullptr);
}

}  // namespace tl::program
