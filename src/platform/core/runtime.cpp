/*
 * Runs the game frame and owns what takes part in it: scenes with their objects, frame systems,
 * routines and delayed calls. Frame calls hooks and systems in a fixed order and then carries out
 * the destruction that was asked for meanwhile. Hooks may create, destroy or cancel things while a
 * list is being walked, so the hook, routine and delayed-call lists are walked by index up to a
 * size taken beforehand, removed entries are only blanked, and the blanks are swept out once the
 * walk is over.
 */
#include "platform/core/runtime.h"

#include <algorithm>
#include <chrono>

#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace tl {

namespace {
Runtime* gCurrent = nullptr;
// Slack for comparing sums of frame steps against due times (1/60 added 60 times is not exactly 1).
constexpr double kTimeEpsilon = 1e-7;
// These values index hookLists_, hookHoles_, listSlot_ and kListBits alike, so the order of
// kListBits must match them.
enum HookList { kUpdateList = 0, kFixedList = 1, kLateList = 2 };
constexpr unsigned kListBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
}  // namespace

// Visits the systems by index, because a visit may insert one and shift the rest. If the visit at
// index 1 causes an insert at index 0, the current system moves to 2 and the loop goes on at 3;
// without the search it would run twice. The inserted system then misses this pass.
template <class F>
void Runtime::ForEachSystem(F&& visit) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    FrameSystem* current = systems_[i].system.get();
    const uint64_t added = systemsAdded_;
    visit(*current);
    if (systemsAdded_ == added) continue;
    // A hook made a system (they go in frame order): carry on after the one that just ran.
    for (size_t j = 0; j < systems_.size(); ++j)
      if (systems_[j].system.get() == current) i = j;
  }
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  // Released objects leave an empty slot until ProcessDestruction closes the gaps, hence the null
  // test.
  for (const auto& o : objects_)
    if (o && !o->Parent()) roots.push_back(o.get());
  return roots;
}

// Runtimes can nest: the destructor puts the previous one back, so they must be destroyed in
// reverse order of creation.
Runtime::Runtime() : previous_(gCurrent) {
  gCurrent = this;
  log::SetMainThread();
  OpenScene("Untitled", -1);
}

Runtime::~Runtime() {
  // Every object goes the way of a destroyed one, so destroy hooks (saving, unsubscribing) still run.
  for (auto& scene : scenes_)
    for (auto& o : scene->objects_)
      if (o && !o->Parent()) Destroy(*o);
  // This has to come before DestroySystems, since ReleaseObject reports each object to the
  // systems.
  ProcessDestruction();
  routines_.clear();
  scenes_.clear();
  DestroySystems();
  gCurrent = previous_;
}

Runtime* Runtime::Current() { return gCurrent; }

// --- Scenes and objects ---------------------------------------------------------------------------

Scene& Runtime::ActiveScene() { return *scenes_.back(); }

Scene& Runtime::OpenScene(std::string name, int buildIndex, bool activate) {
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex, Time());
  Scene& ref = *scene;
  // The active scene is the last one: an inactive one goes just before it.
  scenes_.insert(activate || scenes_.empty() ? scenes_.end() : scenes_.end() - 1, std::move(scene));
  return ref;
}

// Only marks and queues. The scene stays in scenes_, and stays the active one if it was, until
// ProcessDestruction removes it after its objects' destroy hooks. Closing it twice queues it once.
void Runtime::CloseScene(Scene& scene) {
  for (SceneObject* root : scene.RootObjects()) Destroy(*root);
  if (std::find(closingScenes_.begin(), closingScenes_.end(), &scene) == closingScenes_.end())
    closingScenes_.push_back(&scene);
}

SceneObject& Runtime::NewObject(std::string name, SceneObject* parent, bool building, Scene* rootScene) {
  Scene& scene = parent ? parent->GetScene() : rootScene ? *rootScene : ActiveScene();
  auto object = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& ref = *object;
  // The slot is the object's index in objects_, read before the push. ReleaseObject uses it to
  // empty the right entry without a search.
  ref.sceneSlot_ = scene.objects_.size();
  scene.objects_.push_back(std::move(object));
  // An object added under a tree still being built joins that build, and EndBuild clears the flag
  // for the whole tree.
  ref.building_ = building || (parent && parent->building_);
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return ref;
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) { return NewObject(std::move(name), parent, false); }

SceneObject& Runtime::BeginBuild(std::string name, SceneObject* parent) { return NewObject(std::move(name), parent, true); }

SceneObject& Runtime::BeginBuild(std::string name, Scene& scene) { return NewObject(std::move(name), nullptr, true, &scene); }

void Runtime::EndBuild(std::span<SceneObject* const> roots) {
  std::vector<SceneObject*> tree;
  for (SceneObject* root : roots) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      tree.push_back(o);
      o->building_ = false;
      // Children are pushed last to first, so they are popped in their own order. A root with
      // children A and B gives root, A, everything below A, then B.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  // Relies on parents standing before their children in `tree`: the parent's flag must be up to
  // date when the child reads it.
  for (SceneObject* o : tree) o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  // Creation hooks first for the whole tree, then enabling, so every hook sees the finished tree.
  for (SceneObject* o : tree)
    if (o->activeInHierarchy_)
      for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->Create();
  // The active flag is read again, so an object that a creation hook switched off is not brought
  // live. Both passes index components_ and re-read its size, because a hook may add a component
  // and make the vector move.
  for (SceneObject* o : tree)
    if (o->activeInHierarchy_)
      for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->GoLive();
}

// Marks the whole subtree at once but queues just its top; the objects live on until
// ProcessDestruction. A child destroyed earlier in the frame has a queue entry of its own, which
// does no harm: the queue holds Refs, and one whose object has already gone with its parent reads
// empty.
void Runtime::Destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (SceneObject* child : o->children_) stack.push_back(child);
  }
  destroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.emplace_back(&component);
}

// --- Hooks ----------------------------------------------------------------------------------------

void Runtime::RegisterHooks(Component& component) {
  for (int list = 0; list < 3; ++list) {
    if (!(component.hooks_ & kListBits[list])) continue;
    // Remembering the slot lets UnregisterHooks blank the entry without searching the list.
    component.listSlot_[list] = static_cast<int>(hookLists_[list].size());
    hookLists_[list].push_back(&component);
  }
}

void Runtime::UnregisterHooks(Component& component) {
  for (int list = 0; list < 3; ++list) {
    const int slot = component.listSlot_[list];
    if (slot < 0) continue;
    // The slot is blanked rather than erased, because RunList may be walking this list and other
    // components' slots must stay right. CompactLists closes the hole later.
    hookLists_[list][static_cast<size_t>(slot)] = nullptr;
    component.listSlot_[list] = -1;
    ++hookHoles_[list];
  }
}

void Runtime::QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }

void Runtime::RunStarts() {
  // Starts may create components that want a start of their own: keep going until none is left.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    // Starts queued from here on land in the emptied vector, not in the one being walked.
    batch.swap(pendingStarts_);
    for (Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      // A component that is dormant when its turn comes loses its place with started_ still false,
      // so it needs to be queued again to get its start.
      if (!c || c->started_ || !c->live_) continue;
      // Set before the call, so a second queue entry for the same component is skipped.
      c->started_ = true;
      c->Start();
    }
  }
}

void Runtime::RunList(int list, void (Component::*hook)()) {
  std::vector<Component*>& components = hookLists_[list];
  // Components registered during the walk lie beyond this count and get their first call in the
  // next pass.
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c && c->started_ && c->live_) (c->*hook)();
  }
}

void Runtime::CompactLists() {
  for (int list = 0; list < 3; ++list) {
    if (hookHoles_[list] == 0) continue;
    std::vector<Component*>& components = hookLists_[list];
    size_t write = 0;
    // Packs in place and keeps the order: [A, null, B] becomes [A, B], and B's slot changes from 2
    // to 1.
    for (Component* c : components) {
      if (!c) continue;
      c->listSlot_[list] = static_cast<int>(write);
      components[write++] = c;
    }
    components.resize(write);
    hookHoles_[list] = 0;
  }
}

// --- The frame ------------------------------------------------------------------------------------

namespace {
using PhaseClock = std::chrono::steady_clock;

/// Runs `work` and returns the wall time it took, in seconds.
template <class F>
double Timed(F&& work) {
  const PhaseClock::time_point start = PhaseClock::now();
  work();
  return std::chrono::duration<double>(PhaseClock::now() - start).count();
}
}  // namespace

void Runtime::Frame(double deltaTime) {
  const PhaseClock::time_point frameStart = PhaseClock::now();
  FramePhaseTimes times;
  ++clock_.frame;
  deltaTime_ = deltaTime;
  clock_.time += deltaTime;
  log::DeliverPending();

  RunStarts();

  if (startOver_) {
    startOver_ = false;
    // Time saved up for the old simulation is dropped, so the new one begins with this frame's
    // share alone.
    accumulator_ = 0.0;
    ForEachSystem([](FrameSystem& s) { s.StartOverSimulation(); });
  }
  accumulator_ += deltaTime;
  const double step = settings_.fixedStep;
  int steps = 0;
  // Spends the saved time in whole steps and carries the rest over. With a step of 0.02, a frame
  // of 0.05 runs two steps and leaves 0.01. With a limit of 3 steps, a frame of 0.1 runs three and
  // discards the remaining 0.04. A step of zero or less turns physics off instead of looping
  // forever.
  while (step > 0.0 && accumulator_ + kTimeEpsilon >= step) {
    if (steps == settings_.maxStepsPerFrame) {
      accumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
      break;
    }
    accumulator_ -= step;
    inPhysicsStep_ = true;
    RunList(kFixedList, &Component::FixedUpdate);
    times.physics += Timed([&] { ForEachSystem([step](FrameSystem& s) { s.PhysicsStep(static_cast<float>(step)); }); });
    ForEachSystem([](FrameSystem& s) { s.PhysicsCallbacks(); });
    inPhysicsStep_ = false;
    // Counted before the routines resume: a wait begun in FixedUpdate at count 5 is due at 6,
    // while a routine that waits again now records 6 and sits out until the next step.
    ++clock_.step;
    ResumeRoutines(WaitKind::FixedStep);
    ++steps;
  }

  ForEachSystem([](FrameSystem& s) { s.ReadInput(); });

  // Physics hooks, routines and input may have added components since the first round, and RunList
  // skips those not yet started.
  RunStarts();
  RunList(kUpdateList, &Component::Update);

  ResumeRoutines(WaitKind::Frame);
  RunDueInvokes();

  ForEachSystem([deltaTime](FrameSystem& s) { s.AdvanceTweens(static_cast<float>(deltaTime)); });

  RunList(kLateList, &Component::LateUpdate);
  ForEachSystem([](FrameSystem& s) { s.LateFrame(); });
  if (drawing_) times.drawing = Timed([&] { ForEachSystem([](FrameSystem& s) { s.Draw(); }); });

  ResumeRoutines(WaitKind::EndOfFrame);
  ProcessDestruction();
  ForEachSystem([](FrameSystem& s) { s.EndFrame(); });
  keyboard_.BeginFrame();
  const double total = std::chrono::duration<double>(PhaseClock::now() - frameStart).count();
  // Logic is whatever is left over, so FixedUpdate and the physics callbacks count as logic;
  // physics covers just the PhysicsStep calls.
  times.logic = std::max(0.0, total - times.physics - times.drawing);
  lastFrameTimes_ = times;
}

void Runtime::NotifyApplicationPause(bool paused) {
  for (auto& scene : scenes_)
    scene->ForEachObject([paused](SceneObject& o) {
      for (size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->created_) o.components_[i]->OnApplicationPause(paused);
    });
  ForEachSystem([paused](FrameSystem& s) { s.ApplicationPaused(paused); });
}

void Runtime::NotifyApplicationQuit() {
  for (auto& scene : scenes_)
    scene->ForEachObject([](SceneObject& o) {
      for (size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->created_) o.components_[i]->OnApplicationQuit();
    });
}

// --- Systems --------------------------------------------------------------------------------------

void Runtime::AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system, int order) {
  // Serves both as the sign for ForEachSystem that the list has changed and as the creation stamp
  // that DestroySystems sorts by.
  ++systemsAdded_;
  // Goes before the first larger order, hence after equal ones: with orders 10, 20, 20, a new 20
  // goes last and a 15 goes to index 1.
  auto at = std::find_if(systems_.begin(), systems_.end(), [order](const SystemEntry& e) { return e.order > order; });
  systems_.insert(at, SystemEntry{type, std::move(system), order, systemsAdded_});
}

void Runtime::DestroySystems() {
  while (!systems_.empty()) {
    auto newest = std::max_element(systems_.begin(), systems_.end(),
                                   [](const SystemEntry& a, const SystemEntry& b) { return a.made < b.made; });
    // Newest first, so a system can still use older ones in its destructor. The entry leaves the
    // list before the system dies, so nobody finds it half destroyed there.
    std::unique_ptr<FrameSystem> system = std::move(newest->system);
    systems_.erase(newest);
    system.reset();
  }
}

// --- Routines -------------------------------------------------------------------------------------

void Runtime::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  // Must be set before the first resume, because each co_await reads the clock through the
  // promise. The routine has not run yet: it is suspended at its start.
  handle.promise().clock = &clock_;
  routines_.push_back(RoutineEntry{&owner, LifeHold(owner.LifeBlock()), handle});
  // Runs the routine up to its first wait before StartRoutine returns.
  Resume(routines_.back());
}

void Runtime::Resume(RoutineEntry& entry) {
  Routine::Handle handle = entry.handle;
  handle.promise().wait = WaitKind::None;
  handle.resume();
  // `entry` may have moved if the routine started another one: find it again by handle.
  if (!handle.done()) return;
  // A finished routine stays suspended at its end, so its frame has to be destroyed here. The
  // entry is emptied first, which keeps later sweeps from touching the handle.
  for (RoutineEntry& e : routines_)
    if (e.handle == handle) e.handle = {};
  handle.destroy();
}

bool Runtime::IsDue(const Routine::promise_type& p, WaitKind phase) const {
  // Frame and seconds waits share the slot after Update; both need a later frame than the one they began in.
  switch (p.wait) {
    case WaitKind::Frame: return phase == WaitKind::Frame && p.waitFrame < clock_.frame;
    case WaitKind::Seconds:
      // WaitSeconds{0.5} begun at time 2.0 is due at 2.5, and WaitSeconds{0} still takes one
      // frame.
      return phase == WaitKind::Frame && p.waitFrame < clock_.frame && clock_.time + kTimeEpsilon >= p.resumeAt;
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedStep: return phase == WaitKind::FixedStep && p.waitStep < clock_.step;
    case WaitKind::None: return false;
  }
  return false;
}

void Runtime::ResumeRoutines(WaitKind phase) {
  const size_t count = routines_.size();  // routines started while resuming wait for the next turn
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle handle = routines_[i].handle;
    if (!handle) continue;
    // The hold keeps the Life block readable after the owner is gone, so this test does not touch
    // the owner.
    if (!routines_[i].life.Alive()) {
      handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    if (IsDue(handle.promise(), phase)) Resume(routines_[i]);
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Runtime::StopRoutines(const Component& owner) {
  // Entries are emptied, not erased, since ResumeRoutines may be walking the list; it sweeps them
  // out after its own pass.
  for (RoutineEntry& e : routines_) {
    if (e.owner != &owner || !e.handle) continue;
    e.handle.destroy();
    e.handle = {};
  }
}

// --- Delayed calls --------------------------------------------------------------------------------

void Runtime::Invoke(Component& target, std::string method, double delay, double period) {
  // A delay of 0 asked for in Update runs in the same frame, as due calls come after it. Asked for
  // from within a delayed call, it waits for the next frame. A period of 0 or less means a single
  // call.
  invokes_.push_back(
      InvokeEntry{&target, LifeHold(target.LifeBlock()), std::move(method), clock_.time + delay, period, nextInvokeId_++});
}

// An empty `method` cancels every call on the target. Entries are only blanked, because this may
// be called while RunDueInvokes is walking them.
void Runtime::CancelInvoke(const Component& target, std::string_view method) {
  for (InvokeEntry& e : invokes_)
    if (e.target == &target && (method.empty() || e.method == method)) e.target = nullptr;
}

// Matches the exact dynamic type, so a class derived from it is not found; objects inactive in the
// hierarchy are passed over.
Component* Runtime::FindFirstComponentOfType(std::type_index type) const {
  for (const auto& scene : scenes_)
    for (const auto& o : scene->objects_)
      if (o && o->ActiveInHierarchy())
        for (const auto& c : o->Components())
          if (std::type_index(typeid(*c)) == type) return c.get();
  return nullptr;
}

// During a single call this is already false for that call, whose entry is blanked before it runs;
// a repeating one still counts.
bool Runtime::IsInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.target == &target && e.life.Alive() && (method.empty() || e.method == method);
  });
}

void Runtime::RunDueInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    InvokeEntry& e = invokes_[i];
    if (!e.target || !e.life.Alive() || clock_.time + kTimeEpsilon < e.due) continue;
    Component* target = e.target;
    const std::string method = e.method;
    if (e.period > 0.0) {
      // Due at 1.0 with period 0.5, a call run at 1.2 is next due at 1.5. Run as late as 3.0, it
      // is next due at 3.0: one more call follows in the next frame and the other missed ones are
      // dropped.
      e.due = std::max(e.due + e.period, clock_.time);
    } else {
      e.target = nullptr;
    }
    const TypeInfo* type = Registry::Of(*target);
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    std::string error;
    // Binding with no arguments gives an empty call when the method has parameters, which leads to
    // the first of the two messages.
    BoundCall call = info ? info->bind({}, error) : BoundCall{};
    if (!call) {
      const std::string name = (type ? type->name : std::string("<unregistered type>")) + "." + method;
      log::Error(info ? "Trying to invoke method " + name + " which takes arguments."
                      : "Trying to invoke method " + name + " which is not registered.");
      // Cancels all pending calls of this method on the target, so a repeating one does not log
      // again every period.
      for (InvokeEntry& other : invokes_)
        if (other.target == target && other.method == method) other.target = nullptr;
      continue;
    }
    call(*target);  // may add entries: `e` is not used past this point
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target || !e.life.Alive(); });
}

// --- Destruction ----------------------------------------------------------------------------------

void Runtime::ReleaseObject(SceneObject& object) {
  // Children first, so a parent's destroy hook still finds its tree intact until its own turn.
  while (!object.children_.empty()) ReleaseObject(*object.children_.back());
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.GoDormant();
    // A component whose creation hook never ran gets no destroy hook either.
    if (c.created_) c.OnDestroyed();
  }
  // Destroy hooks may have added children; they go too.
  while (!object.children_.empty()) ReleaseObject(*object.children_.back());
  ForEachSystem([&object](FrameSystem& s) { s.OnObjectReleased(object); });
  // Done after the hooks, since a destroy hook may itself have started a routine or a delayed
  // call.
  for (auto& c : object.components_) {
    StopRoutines(*c);
    CancelInvoke(*c, {});
    UnregisterHooks(*c);
  }
  // The loops over children_ above end because each released child takes itself out here.
  if (object.parent_) std::erase(object.parent_->children_, &object);
  Scene& scene = *object.scene_;
  ++scene.releasedSlots_;
  // Deletes the object, so nothing may use it afterwards. The empty slot stays, which keeps the
  // other objects' sceneSlot_ right until ProcessDestruction renumbers them.
  scene.objects_[object.sceneSlot_].reset();
}

void Runtime::ProcessDestruction() {
  // Destroy hooks may ask for more destruction, which lands in the swapped-out queues and is
  // handled in another round.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c || c->Object().destroyRequested_) continue;  // goes with its object
      c->GoDormant();
      if (c->created_) c->OnDestroyed();
      StopRoutines(*c);
      CancelInvoke(*c, {});
      UnregisterHooks(*c);
      auto& list = c->Object().components_;
      // Looked up by pointer, because the hooks may have changed the list since.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (Ref<SceneObject>& ref : objects)
      if (SceneObject* o = ref.Get()) ReleaseObject(*o);
  }
  for (Scene* closing : closingScenes_)
    std::erase_if(scenes_, [closing](const std::unique_ptr<Scene>& s) { return s.get() == closing; });
  closingScenes_.clear();
  // ActiveScene takes the last scene without a check, so there must be at least one.
  if (scenes_.empty()) OpenScene("Untitled", -1);
  for (auto& scene : scenes_) {
    if (scene->releasedSlots_ == 0) continue;
    auto& objects = scene->objects_;
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->sceneSlot_ = i;
    scene->releasedSlots_ = 0;
  }
  // Slots may move here because no RunList pass is under way at this point of the frame.
  CompactLists();
}

}  // namespace tl
