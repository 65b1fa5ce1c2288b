#pragma once
// Scenes by build index (the project's build list). A load replaces the open scenes: the new scene is built
// beside them without running any hook, the old ones close at the end of a frame, and the new scene's
// creation hooks run at that frame boundary. A background load reads and parses the files on a worker
// thread and builds the objects on the main thread within a per-frame time budget set by the
// background-loading priority.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/frame_system.h"
#include "platform/core/tasks.h"

namespace tl {
class Runtime;
class Scene;
}  // namespace tl

namespace tl::data {

class AssetLibrary;
class PlanBuilder;
struct BuildPlan;

/// How much of each frame a background load may spend building: Low 2 ms, BelowNormal 4 ms, Normal 10 ms,
/// High 50 ms (in lockstep: 25, 50, 100 or 400 objects and components).
enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class AsyncOperation {
 public:
  /// 0 while the files are read, up to 0.9 while objects are built, 1 once the load has completed.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// The load failed; the reason was reported as a data error and nothing of the new scene is left.
  bool Failed() const { return failed_; }
  int BuildIndex() const { return buildIndex_; }

  /// Raised once, on the main thread, when the new scene is built: the scenes it replaces are still there
  /// (they close at the end of this frame, and the new scene's creation hooks run right after).
  Event<AsyncOperation&> completed;

 private:
  friend class SceneLoader;
  int buildIndex_ = -1;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

class SceneLoader final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 950;
  explicit SceneLoader(Runtime& runtime);
  ~SceneLoader() override;

  /// Builds scene `buildIndex` now, creation hooks included; the scenes open before close at the end of the
  /// frame. For start-up and tests. False, with the error reported, when it cannot be built.
  bool LoadSceneNow(int buildIndex);
  /// Replaces the open scenes with scene `buildIndex` at the end of this frame.
  std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
  /// Replaces the open scenes with scene `buildIndex` once it has been read and built in the background.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Loads run one after the other.
  bool Loading() const { return !loads_.empty(); }

  /// Lockstep (headless runs): a frame waits for the reading thread to finish, and the build budget is a
  /// number of objects and components instead of milliseconds, so a scene swaps in on the same frame in
  /// every run.
  void SetLockstep(bool lockstep) { lockstep_ = lockstep; }

  ThreadPriority BackgroundLoadingPriority() const { return priority_; }
  void SetBackgroundLoadingPriority(ThreadPriority priority) { priority_ = priority; }

  /// Called after every scene swap, once the new scene's creation hooks have run (before any Start).
  void AddSceneLoadedListener(std::function<void(Scene&)> listener);

  void LateFrame() override;
  void EndFrame() override;

 private:
  struct Load;
  std::shared_ptr<AsyncOperation> Queue(int buildIndex, bool background);
  bool Prepare(Load& load, bool activate);
  bool Build(Load& load);
  void SceneLoaded(Scene& scene);

  Runtime& runtime_;
  ThreadPriority priority_ = ThreadPriority::Normal;
  bool lockstep_ = false;
  std::deque<std::unique_ptr<Load>> loads_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
};

}  // namespace tl::data
