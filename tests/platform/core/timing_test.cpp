// Routines, delayed calls and deferred destruction, timed to the frame.
#include <vector>

#include "platform/core/registry.h"
#include "support/headless_fixture.h"

namespace tl {

// Notes the frame numbers at which routines resume and delayed calls arrive, so tests can check
// them against the frame they are due in. Timed holds the routines, the methods called by name and
// their records; the fixture registers it and makes one on a new object. Tests choose frameStep,
// start something, step a number of frames and read the records, and the last ones follow
// references through destruction.
class Timed : public Component {
 public:
  static void Describe(TypeBuilder<Timed>& type) { type.Method("Ping", &Timed::Ping).Method("Spawn", &Timed::Spawn); }
  void Ping() { pings.push_back(GetRuntime().FrameCount()); }
  void Spawn() { ++spawns; }
  Routine Waits(double seconds) {
    co_await WaitSeconds{seconds};
    resumedAt.push_back(GetRuntime().FrameCount());
    co_await WaitFrame{};
    resumedAt.push_back(GetRuntime().FrameCount());
    co_await WaitFixedStep{};
    resumedAt.push_back(GetRuntime().FrameCount());
  }
  Routine FirstPartRunsAtOnce() {
    // Stands before the first wait, so it is set by the time StartRoutine returns.
    firstPart = true;
    co_await WaitFrame{};
    secondPart = true;
  }
  std::vector<uint64_t> pings;
  std::vector<uint64_t> resumedAt;
  int spawns = 0;
  bool firstPart = false;
  bool secondPart = false;
};

namespace {

class TimingTest : public testing::HeadlessTest {
 protected:
  // Invoke takes a method name, so the type and its methods have to be registered before a test
  // uses one.
  TimingTest() { Registry::Register<Timed>("Timed"); }
  Timed& Make() { return World().CreateObject("timed").AddComponent<Timed>(); }
};

TEST_F(TimingTest, RoutinesResumeOnTheFrameTheirWaitEnds) {
  Timed& t = Make();
  t.StartRoutine(t.FirstPartRunsAtOnce());
  EXPECT_TRUE(t.firstPart);
  EXPECT_FALSE(t.secondPart);
  Step();
  EXPECT_TRUE(t.secondPart);

  frameStep = 0.1;
  t.StartRoutine(t.Waits(0.5));  // started during frame 1 at t = 1/60
  Step(10);
  // 1/60 + 0.5 is reached exactly in frame 6; then one frame; then the first physics step of frame 8.
  ASSERT_EQ(t.resumedAt.size(), 3u);
  EXPECT_EQ(t.resumedAt[0], 6u);
  EXPECT_EQ(t.resumedAt[1], 7u);
  EXPECT_EQ(t.resumedAt[2], 8u);
}

TEST_F(TimingTest, RoutinesDieWithTheirComponent) {
  Timed& t = Make();
  // Even a wait of zero seconds suspends, which leaves a pending routine when its object is
  // destroyed in the next line.
  t.StartRoutine(t.Waits(0.0));
  Destroy(t.Object());
  Step(5);  // the routine would have resumed into a released component
  // There is no value to compare; getting this far without a crash is the result.
  SUCCEED();
}

TEST_F(TimingTest, DelayedAndRepeatedCallsByNameWithCancel) {
  Timed& t = Make();
  // A quarter is exact in binary, so due times meet frames without rounding: Ping in frame 4,
  // Spawn in frames 2 and 6.
  frameStep = 0.25;
  t.Invoke("Ping", 1.0);
  t.InvokeRepeating("Spawn", 0.5, 1.0);
  Step(4);  // t = 1.0
  EXPECT_EQ(t.pings, (std::vector<uint64_t>{4}));
  EXPECT_EQ(t.spawns, 1);  // at 0.5
  Step(4);                 // t = 2.0
  EXPECT_EQ(t.spawns, 2);  // at 1.5
  EXPECT_TRUE(t.IsInvoking("Spawn"));
  t.CancelInvoke("Spawn");
  EXPECT_FALSE(t.IsInvoking("Spawn"));
  // Runs to t = 4.0, past 2.5 and 3.5, when Spawn would have come again had it not been cancelled.
  Step(8);
  EXPECT_EQ(t.spawns, 2);
  EXPECT_EQ(t.pings.size(), 1u);
}

TEST_F(TimingTest, CallingAnUnregisteredMethodLogsAnError) {
  Timed& t = Make();
  t.Invoke("Nope", 0.0);
  Step(2);
  // One error over two frames: the failed call is dropped, not tried again.
  EXPECT_EQ(CountLogged(LogKind::Error, "Timed.Nope"), 1);
}

TEST_F(TimingTest, DestructionTakesEffectAtTheEndOfTheFrameAndRefsThenReadEmpty) {
  SceneObject& parent = World().CreateObject("parent");
  SceneObject& child = World().CreateObject("child", &parent);
  Timed& t = child.AddComponent<Timed>();
  // Taken before the destruction, so the same two references can be read on either side of the
  // frame's end.
  Ref<SceneObject> parentRef = &parent;
  Ref<Timed> componentRef = &t;
  Destroy(parent);
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(World().FindFirstObjectOfType<Timed>(), &t) << "still there and still found until the frame ends";
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(componentRef) << "children go with their parent";
  EXPECT_EQ(componentRef, nullptr);
}

TEST_F(TimingTest, DestroyingOneComponentKeepsItsObject) {
  SceneObject& o = World().CreateObject("o");
  Timed& t = o.AddComponent<Timed>();
  Ref<Timed> ref = &t;
  Destroy(t);
  Step();
  EXPECT_FALSE(ref);
  // Made anew from the object after the frame; it would read empty if the object had gone with its
  // component.
  EXPECT_TRUE(Ref<SceneObject>(&o));
  EXPECT_EQ(o.GetComponent<Timed>(), nullptr);
}

}  // namespace
}  // namespace tl
