/*
 * Queues scene loads and replaces the open scenes with the new one, either spread over frames or
 * in a single call. A queued load is prepared (read, compiled, scene opened) and built by
 * LateFrame, front of the queue first; once it is built the other scenes are closed and the
 * operation completes. EndFrame then takes the built load off the queue, runs the creation hooks
 * and tells the listeners. LoadSceneNow goes through the same Prepare and Build without the queue.
 */
#include "platform/data/scene_loader.h"

#include <chrono>
#include <filesystem>

#include "platform/core/runtime.h"
#include "platform/data/asset_library.h"
#include "platform/data/data.h"
#include "platform/data/data_error.h"
#include "platform/data/plan_builder.h"
#include "platform/data/plan_compiler.h"
#include "platform/data/project.h"

namespace tl::data {

namespace {

using Clock = std::chrono::steady_clock;

// Work between two looks at the clock.
constexpr size_t kStepsPerChunk = 4;
// Building ends at this share of the progress; the swap to the new scene makes it 1.
constexpr float kBuiltProgress = 0.9f;

// Used in lockstep instead of the time budget: counting steps makes the number of frames a build
// takes independent of the machine's speed.
size_t StepBudgetOf(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Low: return 25;
    case ThreadPriority::BelowNormal: return 50;
    case ThreadPriority::Normal: return 100;
    case ThreadPriority::High: return 400;
  }
  return 100;
}

Clock::duration TimeBudgetOf(ThreadPriority priority) {
  using std::chrono::milliseconds;
  switch (priority) {
    case ThreadPriority::Low: return milliseconds(2);
    case ThreadPriority::BelowNormal: return milliseconds(4);
    case ThreadPriority::Normal: return milliseconds(10);
    case ThreadPriority::High: return milliseconds(50);
  }
  return milliseconds(10);
}

std::string SceneName(const Document& document) {
  const FieldValue* name = document.root.Member("name");
  if (name && name->kind == FieldValue::Kind::String) return name->text;
  // "scenes/main.json" without a name gives "main".
  return std::filesystem::path(document.path).stem().string();
}

}  // namespace

struct SceneLoader::Load {
  std::shared_ptr<AsyncOperation> operation;
  std::string path;
  bool background = false;
  std::shared_ptr<AssetLibrary> library;
  Task reading;
  // Declared before the builder, which keeps a reference to it, so the builder is destroyed first;
  // on the heap the plan also keeps its address.
  std::unique_ptr<BuildPlan> plan;
  Scene* scene = nullptr;
  std::unique_ptr<PlanBuilder> builder;
  bool built = false;
};

SceneLoader::SceneLoader(Runtime& runtime) : runtime_(runtime) {}

SceneLoader::~SceneLoader() {
  // A worker still reading holds the library, not this loader; wait for it so no thread outlives the runtime.
  for (auto& load : loads_) load->reading.Wait();
}

void SceneLoader::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

std::shared_ptr<AsyncOperation> SceneLoader::Queue(int buildIndex, bool background) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->buildIndex_ = buildIndex;
  const auto& buildList = Project().buildList;
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList.size()) {
    operation->failed_ = true;
    ReportError("There is no scene with build index " + std::to_string(buildIndex) + " in the build list");
    return operation;
  }
  auto load = std::make_unique<Load>();
  load->operation = operation;
  load->path = buildList[static_cast<size_t>(buildIndex)];
  load->background = background;
  load->library = SharedLibrary();
  // The task has its own share of the library and a copy of the path, so it does not depend on the
  // Load or the loader.
  if (background) load->reading = tasks::Run([library = load->library, path = load->path] { library->Preload(path); });
  loads_.push_back(std::move(load));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadScene(int buildIndex) { return Queue(buildIndex, false); }

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) { return Queue(buildIndex, true); }

bool SceneLoader::LoadSceneNow(int buildIndex) {
  const auto& buildList = Project().buildList;
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList.size()) {
    ReportError("There is no scene with build index " + std::to_string(buildIndex) + " in the build list");
    return false;
  }
  Load load;
  load.operation = std::make_shared<AsyncOperation>();
  load.operation->buildIndex_ = buildIndex;
  load.path = buildList[static_cast<size_t>(buildIndex)];
  load.library = SharedLibrary();
  std::vector<Scene*> previous;
  // Listed before Prepare opens the new scene, so that scene is not among those closed below. If
  // Prepare or Build fails, these stay open.
  for (const auto& scene : runtime_.Scenes()) previous.push_back(scene.get());
  // Active at once: what the creation hooks make at the root belongs to the new scene.
  if (!Prepare(load, true) || !Build(load)) return false;
  for (Scene* scene : previous) runtime_.CloseScene(*scene);
  load.builder->Finish();
  SceneLoaded(*load.scene);
  return true;
}

// Compiles before the scene is opened, so a data error in the file leaves no scene to close.
bool SceneLoader::Prepare(Load& load, bool activate) {
  try {
    const auto document = load.library->Read(load.path);
    PlanCompiler compiler(*load.library);
    compiler.AddScene(document);
    load.plan = std::make_unique<BuildPlan>(compiler.Finish());
    load.scene = &runtime_.OpenScene(SceneName(*document), load.operation->buildIndex_, activate);
  } catch (const DataError& e) {
    load.operation->failed_ = true;
    ReportError(e.what());
    return false;
  }
  load.builder = std::make_unique<PlanBuilder>(*load.plan, runtime_, nullptr, load.scene);
  return true;
}

// False means a data error and a load to drop; an unfinished build returns true with `built` still
// false and goes on at the next LateFrame.
bool SceneLoader::Build(Load& load) {
  const auto deadline = Clock::now() + TimeBudgetOf(priority_);
  try {
    bool done = false;
    if (!load.background) {
      done = load.builder->Step(load.plan->Steps());
    } else if (lockstep_) {
      done = load.builder->Step(StepBudgetOf(priority_));
    } else {
      // Runs at least one chunk, so the build moves on even when the time is already up.
      do {
        done = load.builder->Step(kStepsPerChunk);
      } while (!done && Clock::now() < deadline);
    }
    // Half of the work done gives 0.9 * 0.5 = 0.45.
    load.operation->progress_ = kBuiltProgress * load.builder->Fraction();
    load.built = done;
  } catch (const DataError& e) {
    load.builder->Abandon();
    runtime_.CloseScene(*load.scene);
    load.operation->failed_ = true;
    ReportError(e.what());
    return false;
  }
  return true;
}

void SceneLoader::LateFrame() {
  if (loads_.empty()) return;
  Load& load = *loads_.front();
  if (!load.builder) {
    // Waiting fixes the frame in which the build begins, whatever the speed of the reading thread.
    if (load.background && lockstep_) load.reading.Wait();
    if (load.background && !load.reading.Done()) return;
    if (!Prepare(load, false)) {
      loads_.pop_front();
      return;
    }
  }
  if (!Build(load)) {
    loads_.pop_front();
    return;
  }
  if (!load.built) return;
  for (const auto& scene : runtime_.Scenes())
    if (scene.get() != load.scene) runtime_.CloseScene(*scene);
  load.operation->progress_ = 1.0f;
  load.operation->done_ = true;
  load.operation->completed.Raise(*load.operation);
}

void SceneLoader::EndFrame() {
  if (loads_.empty() || !loads_.front()->built) return;
  std::unique_ptr<Load> load = std::move(loads_.front());
  // Off the queue before the hooks run, so a scene load queued by a hook or listener joins a queue
  // that no longer holds this one; the local pointer keeps the load alive until the end.
  loads_.pop_front();
  load->builder->Finish();
  SceneLoaded(*load->scene);
}

void SceneLoader::SceneLoaded(Scene& scene) {
  for (const auto& listener : loadedListeners_) listener(scene);
}

}  // namespace tl::data
