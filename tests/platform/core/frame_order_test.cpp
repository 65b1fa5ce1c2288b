// The frame runs its phases in one fixed order; a probe component records every hook it gets.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/frame_system.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Records the hooks of a frame as strings in one shared list and compares that list with the
// expected order. Probe writes a line for a component's hooks and SystemProbe for a system's
// phases, both through Trace into the vector gTrace points at. The fixture owns that vector and
// sets the pointer before a test body runs, so hooks may fire only between its constructor and the
// end of its Shutdown. Tests clear the list between steps to look at one stretch at a time, and a
// last group measures time and destruction order.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& what) { gTrace->push_back(what); }

class Probe : public Component {
 public:
  explicit Probe(std::string name = "probe") : name_(std::move(name)) {}
  void OnCreate() override { Trace(name_ + ".create"); }
  void OnEnable() override { Trace(name_ + ".enable"); }
  void Start() override { Trace(name_ + ".start"); }
  void FixedUpdate() override { Trace(name_ + ".fixed"); }
  void Update() override {
    Trace(name_ + ".update");
    if (startRoutines) {
      // Cleared first, so later updates do not start another routine.
      startRoutines = false;
      StartRoutine(EndOfFrame());
    }
  }
  void LateUpdate() override { Trace(name_ + ".late"); }
  void OnDisable() override { Trace(name_ + ".disable"); }
  void OnDestroyed() override { Trace(name_ + ".destroyed"); }
  // Nothing is traced before the wait, so the one entry shows when the routine resumes, not when
  // it starts.
  Routine EndOfFrame() {
    co_await WaitEndOfFrame{};
    Trace(name_ + ".endofframe");
  }
  bool startRoutines = false;

 private:
  std::string name_;
};

class SystemProbe : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 0;
  explicit SystemProbe(Runtime&) {}
  void PhysicsStep(float) override { Trace("system.physics"); }
  void PhysicsCallbacks() override { Trace("system.callbacks"); }
  void ReadInput() override { Trace("system.input"); }
  void AdvanceTweens(float) override { Trace("system.tweens"); }
  void LateFrame() override { Trace("system.lateframe"); }
  void Draw() override { Trace("system.draw"); }
};

// A system that another one makes while it is being made, and that one, each tracing its destructor and what
// it still finds of the other.
class NeededSystem : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 5;
  explicit NeededSystem(Runtime& runtime) : runtime_(runtime) {}
  // Defined further down, because its body names NeedingSystem, which is declared only after this
  // class.
  ~NeededSystem() override;

 private:
  Runtime& runtime_;
};

class NeedingSystem : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 10;
  // Asking for the other system here completes it while this one is still under construction,
  // which makes NeededSystem the older of the two.
  explicit NeedingSystem(Runtime& runtime) : runtime_(runtime) { runtime.System<NeededSystem>(); }
  ~NeedingSystem() override {
    Trace(std::string("needing.destroyed, needed ") + (runtime_.FindSystem<NeededSystem>() ? "found" : "gone"));
  }

 private:
  Runtime& runtime_;
};

NeededSystem::~NeededSystem() {
  Trace(std::string("needed.destroyed, needing ") + (runtime_.FindSystem<NeedingSystem>() ? "found" : "gone"));
}

class FrameOrderTest : public testing::HeadlessTest {
 protected:
  FrameOrderTest() { gTrace = &trace; }
  // Shutdown comes first because hooks and system destructors still call Trace, which dereferences
  // gTrace. It also has to happen in this body: trace is a member and is gone by the time the base
  // destructor runs.
  ~FrameOrderTest() override {
    Shutdown();
    gTrace = nullptr;
  }
  std::vector<std::string> trace;
};

TEST_F(FrameOrderTest, HooksRunInTheDocumentedOrder) {
  World().System<SystemProbe>();
  World().SetDrawing(true);
  frameStep = 0.02;  // exactly one physics step a frame
  auto& probe = World().CreateObject("a").AddComponent<Probe>();
  // Set after AddComponent but still in time, as Update first runs inside Step.
  probe.startRoutines = true;
  // Creation and enabling happen within AddComponent, before any frame has run; Start is left to
  // the frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"probe.create", "probe.enable"}));
  trace.clear();

  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"probe.start", "probe.fixed", "system.physics", "system.callbacks",
                                             "system.input", "probe.update", "system.tweens", "probe.late",
                                             "system.lateframe", "system.draw", "probe.endofframe"}));
  trace.clear();

  Destroy(probe.Object());
  EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
  Step();
  // The system's phases fill the trace in this frame too, so only its end is compared: disable,
  // then destroyed, after all the phases.
  EXPECT_EQ(trace.back(), "probe.destroyed");
  EXPECT_EQ(trace[trace.size() - 2], "probe.disable");
}

TEST_F(FrameOrderTest, StartRunsBeforeAnyOtherHookEvenForObjectsMadeMidFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      if (!spawned) {
        // Limits the test to one spawned object, so the filtered trace holds a single life.
        spawned = true;
        GetRuntime().CreateObject("late").AddComponent<Probe>("late");
      }
    }
    bool spawned = false;
  };
  World().CreateObject("spawner").AddComponent<Spawner>();
  frameStep = 0.01;  // a physics step every other frame
  Step(3);
  std::vector<std::string> late;
  // rfind with position 0 can match only at the start of the string, which makes it a prefix test.
  for (const auto& t : trace)
    if (t.rfind("late.", 0) == 0) late.push_back(t);
  // Create, enable and start alone would be three; the fourth proves that an ordinary hook
  // followed Start.
  ASSERT_GE(late.size(), 4u);
  EXPECT_EQ(late[0], "late.create");
  EXPECT_EQ(late[1], "late.enable");
  EXPECT_EQ(late[2], "late.start") << "Start comes before the spawned component's first late/fixed/update";
}

TEST_F(FrameOrderTest, BuiltTreeGetsCreationHooksOnlyOnceWhole) {
  // Between BeginBuild and EndBuild components are added without their hooks. EndBuild then runs
  // every create before the first enable, parent before child, so an enable hook can count on the
  // whole tree being created.
  SceneObject& root = World().BeginBuild("root");
  root.AddComponent<Probe>("root");
  SceneObject& child = World().CreateObject("child", &root);
  child.AddComponent<Probe>("child");
  EXPECT_TRUE(trace.empty());
  World().EndBuild(root);
  EXPECT_EQ(trace, (std::vector<std::string>{"root.create", "child.create", "root.enable", "child.enable"}));
}

TEST_F(FrameOrderTest, InactiveObjectsWaitForTheirCreationAndSkipPerFrameHooks) {
  SceneObject& object = World().CreateObject("o");
  // Switched off before the component is added, so creation itself is held back, not just the
  // frame hooks.
  object.SetActive(false);
  object.AddComponent<Probe>();
  Step(2);
  EXPECT_TRUE(trace.empty());
  object.SetActive(true);
  // Activation runs both hooks at once, without waiting for a frame; Start still comes with the
  // next one.
  EXPECT_EQ(trace, (std::vector<std::string>{"probe.create", "probe.enable"}));
  trace.clear();
  frameStep = 0.02;
  Step();
  EXPECT_EQ(trace.front(), "probe.start");
}

TEST_F(FrameOrderTest, PhysicsStepsFollowGameTimeWithCappedCatchUp) {
  World().System<SystemProbe>();
  // Empties the trace as it counts, so each call gives the steps since the one before.
  auto count = [&] {
    int steps = 0;
    for (const auto& t : trace) steps += t == "system.physics";
    trace.clear();
    return steps;
  };
  frameStep = 1.0 / 60.0;
  Step(60);
  EXPECT_EQ(count(), 50) << "one second of frames runs fifty 0.02 s steps";
  // Ten seconds would owe 10 / 0.02 = 500 steps; the cap keeps one long frame from running them
  // all.
  World().Frame(10.0);
  EXPECT_EQ(count(), World().Settings().maxStepsPerFrame);
}

/// Sleeps stand for a slow rigid-body step and a slow draw.
class SlowSystems : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 0;
  explicit SlowSystems(Runtime&) {}
  void PhysicsStep(float) override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
  void Draw() override { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
};

TEST_F(FrameOrderTest, TheFrameTimeSplitPutsPhysicsAndDrawingWhereTheyRan) {
  // Sleeps last at least as long as asked: only lower bounds are sure.
  World().System<SlowSystems>();
  frameStep = 0.04;  // two physics steps a frame
  Step();
  // Two steps of at least 3 ms each give the 0.006 s bound.
  EXPECT_GE(World().LastFrameTimes().physics, 0.006);
  EXPECT_EQ(World().LastFrameTimes().drawing, 0.0) << "a frame that does not draw spends nothing on it";
  EXPECT_GE(World().LastFrameTimes().logic, 0.0);

  World().SetDrawing(true);
  Step();
  EXPECT_GE(World().LastFrameTimes().drawing, 0.005);
}

// Systems go newest first, whatever their frame order: one that found another while it was made still finds it
// in its destructor, and a lookup never returns a system already destroyed.
TEST_F(FrameOrderTest, SystemsAreDestroyedNewestFirst) {
  World().System<NeedingSystem>();
  // Called here so the trace can be compared while the fixture lives; the fixture's destructor
  // calls it again, so a second call has to be harmless.
  Shutdown();
  EXPECT_EQ(trace, (std::vector<std::string>{"needing.destroyed, needed found", "needed.destroyed, needing gone"}));
}

}  // namespace
}  // namespace tl
