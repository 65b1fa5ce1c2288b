#pragma once
// The runtime: the open scenes with their objects, the frame loop, game time and the fixed step, routines,
// delayed calls, deferred destruction and the engine systems that take part in each frame.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/keyboard.h"
#include "platform/core/layers.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace tl {

class Scene {
 public:
  Scene(std::string name, int buildIndex, double openedAt = 0.0)
      : name_(std::move(name)), buildIndex_(buildIndex), openedAt_(openedAt) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  /// Game time at which the scene was opened, seconds.
  double OpenedAt() const { return openedAt_; }
  /// Objects at the scene root, in creation order.
  std::vector<SceneObject*> RootObjects() const;
  /// Every object of the scene, in creation order (released ones skipped).
  template <class F>
  void ForEachObject(F&& visit) const {
    for (const auto& o : objects_)
      if (o) visit(*o);
  }

 private:
  friend class Runtime;
  std::string name_;
  int buildIndex_;
  double openedAt_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  size_t releasedSlots_ = 0;
};

struct TimeSettings {
  /// Length of one physics step in seconds.
  double fixedStep = 0.02;
  /// At most this many physics steps run in one frame; time beyond them is dropped.
  int maxStepsPerFrame = 8;
};

/// Where one frame's CPU time went, in seconds of wall time.
struct FramePhaseTimes {
  /// Everything but the two below: components' hooks (FixedUpdate too), trigger and contact callbacks,
  /// input, routines, delayed calls, tweens, destruction.
  double logic = 0.0;
  /// The engine systems' physics steps (rope solvers and the rigid-body step).
  double physics = 0.0;
  /// The systems' drawing (0 when frames do not draw).
  double drawing = 0.0;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime constructed last and still alive (the services' scene search uses it).
  static Runtime* Current();

  // --- Scenes and objects -------------------------------------------------------------------------
  /// The scene new objects go into (the last one opened).
  Scene& ActiveScene();
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  /// Opens an empty scene beside the others and makes it the active one. A scene opened with `activate`
  /// false is not where new objects go (a background load builds into it with BeginBuild(name, scene)).
  Scene& OpenScene(std::string name, int buildIndex, bool activate = true);
  /// Destroys every object of `scene` at the end of the frame, then closes it.
  void CloseScene(Scene& scene);

  /// A new, active object at the root of the active scene (or under `parent`, keeping local placement at zero).
  SceneObject& CreateObject(std::string name = "New Object", SceneObject* parent = nullptr);
  /// Builds a tree whose creation hooks wait until it is whole: objects made with BeginBuild (and every
  /// object and component added under them) get their hooks when EndBuild is called with the roots.
  SceneObject& BeginBuild(std::string name, SceneObject* parent = nullptr);
  /// The same at the root of `scene`, which need not be the active one.
  SceneObject& BeginBuild(std::string name, Scene& scene);
  void EndBuild(std::span<SceneObject* const> roots);
  void EndBuild(SceneObject& root) {
    SceneObject* roots[] = {&root};
    EndBuild(roots);
  }

  /// Destruction takes effect at the end of the frame; until then the object is still there and found.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  /// First component of type T on an active object of the open scenes, in creation order.
  template <class T>
  T* FindFirstObjectOfType() const {
    for (const auto& scene : scenes_)
      for (const auto& o : scene->objects_)
        if (o && o->ActiveInHierarchy())
          if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// The same for a component whose exact type is `type` (a registered type found by name).
  Component* FindFirstComponentOfType(std::type_index type) const;

  // --- Time and the frame -------------------------------------------------------------------------
  /// Runs one frame of `deltaTime` seconds of game time.
  void Frame(double deltaTime);
  /// Game time in seconds: the sum of every frame's step so far.
  double Time() const { return clock_.time; }
  /// This frame's step, or the fixed step while a physics step runs.
  double DeltaTime() const { return inPhysicsStep_ ? settings_.fixedStep : deltaTime_; }
  double FixedDeltaTime() const { return settings_.fixedStep; }
  uint64_t FrameCount() const { return clock_.frame; }
  /// Starts the simulation over for a scene part that must play the same whenever it is built: at the next
  /// frame's physics (this frame's when it has not come yet) the time carried towards the next fixed step is
  /// dropped, so the first step falls due one fixed step of frames later, and every system drops what earlier
  /// steps left behind (FrameSystem::StartOverSimulation).
  void StartOverSimulation() { startOver_ = true; }
  TimeSettings& Settings() { return settings_; }
  /// Whether frames draw (the windowed runner turns it on).
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  /// The CPU time split of the last finished frame.
  const FramePhaseTimes& LastFrameTimes() const { return lastFrameTimes_; }

  // --- Application notices ------------------------------------------------------------------------
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  // --- Engine systems -----------------------------------------------------------------------------
  /// The system of type T, made (with `T(Runtime&)`) and added on first use.
  template <class T>
  T& System() {
    for (auto& entry : systems_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T&>(*entry.system);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(std::type_index(typeid(T)), std::move(system), T::kFrameOrder);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& entry : systems_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    return nullptr;
  }

  Keyboard& Keys() { return keyboard_; }
  LayerTable& Layers() { return layers_; }

  // --- Routines and delayed calls (normally reached through Component) -----------------------------
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void Invoke(Component& target, std::string method, double delay, double period);
  void CancelInvoke(const Component& target, std::string_view method);
  bool IsInvoking(const Component& target, std::string_view method) const;

 private:
  friend class SceneObject;
  friend class Component;
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<FrameSystem> system;
    int order;
    /// Systems made so far when this one was added: its place in the order of making.
    uint64_t made;
  };
  struct RoutineEntry {
    Component* owner;
    LifeHold life;
    Routine::Handle handle;
  };
  struct InvokeEntry {
    Component* target;
    LifeHold life;
    std::string method;
    double due;
    double period;  // 0: once
    uint64_t id;
  };

  void AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system, int order);
  /// Newest first: a system that found another while it was made (and may reach it again in its destructor)
  /// goes before that one. Each leaves the list before its destructor runs, so lookups made from a
  /// destructor find only the systems still alive.
  void DestroySystems();
  /// Visits every system in frame order; one that a hook adds meanwhile takes its turn in the same pass when
  /// it comes after the one running.
  template <class F>
  void ForEachSystem(F&& visit);
  SceneObject& NewObject(std::string name, SceneObject* parent, bool building, Scene* rootScene = nullptr);
  void RegisterHooks(Component& component);
  void UnregisterHooks(Component& component);
  void QueueStart(Component& component);
  void RunStarts();
  void RunList(int list, void (Component::*hook)());
  void ResumeRoutines(WaitKind phase);
  bool IsDue(const Routine::promise_type& promise, WaitKind phase) const;
  void RunDueInvokes();
  void ProcessDestruction();
  void ReleaseObject(SceneObject& object);
  void CompactLists();
  void Resume(RoutineEntry& entry);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<SystemEntry> systems_;
  std::vector<Component*> hookLists_[3];
  size_t hookHoles_[3] = {0, 0, 0};
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Scene*> closingScenes_;
  RoutineClock clock_;
  Keyboard keyboard_;
  LayerTable layers_;
  TimeSettings settings_;
  FramePhaseTimes lastFrameTimes_;
  double deltaTime_ = 0.0;
  double accumulator_ = 0.0;
  bool startOver_ = false;
  uint64_t nextInvokeId_ = 1;
  uint64_t systemsAdded_ = 0;
  bool inPhysicsStep_ = false;
  bool drawing_ = false;
  Runtime* previous_ = nullptr;
};

/// Shorthands used by components.
inline void Destroy(SceneObject& object) { object.GetRuntime().Destroy(object); }
inline void Destroy(Component& component) { component.GetRuntime().Destroy(component); }

}  // namespace tl
