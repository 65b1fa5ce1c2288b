// Typed events: (target, operation) listeners, raises over a snapshot, released targets skipped.
#include <vector>

#include "game/flow/game_events.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Recorders listen to one shared event and write into one list, so a single comparison checks who
// was called, in which order and with what. An entry is id * 100 + value: recorder 2 hearing 7
// writes 207. Two of the operations change the listener list in the middle of a raise, to show
// that the raise works through the list as it was at its start. Make connects a recorder to the
// fixture's event and list, but `other` must be set by the test before RemoveOther runs.
struct Recorder : Component {
  void OnInt(int32_t value) { seen->push_back(id * 100 + value); }
  void RemoveSelf(int32_t value) {
    OnInt(value);
    event->RemoveListener(this, &Recorder::RemoveSelf);
  }
  void RemoveOther(int32_t value) {
    OnInt(value);
    event->RemoveListener(other, &Recorder::OnInt);
    event->AddListener(other, &Recorder::OnInt);  // added back at the end: heard from the next raise
  }
  int id = 0;
  std::vector<int>* seen = nullptr;
  IntEvent* event = nullptr;
  Recorder* other = nullptr;
};

class EventsTest : public testing::HeadlessTest {
 protected:
  Recorder& Make(int id) {
    auto& r = World().CreateObject("r").AddComponent<Recorder>();
    r.id = id;
    r.seen = &seen;
    r.event = &event;
    return r;
  }
  IntEvent event;
  std::vector<int> seen;
};

TEST_F(EventsTest, CallsListenersInOrderWithTheArgument) {
  Recorder& a = Make(1);
  Recorder& b = Make(2);
  event.AddListener(&a, &Recorder::OnInt);
  event.AddListener(&b, &Recorder::OnInt);
  event.Raise(7);
  EXPECT_EQ(seen, (std::vector<int>{107, 207}));
}

TEST_F(EventsTest, RemovingWithAFreshPairThatNamesTheSameTargetAndOperation) {
  Recorder& a = Make(1);
  event.AddListener(&a, &Recorder::OnInt);
  // Target and operation are compared by value, so the caller need not keep anything from
  // AddListener.
  event.RemoveListener(&a, &Recorder::OnInt);
  event.Raise(1);
  EXPECT_TRUE(seen.empty());
  GameEvent empty;
  empty.Raise();  // no listeners: nothing happens
}

TEST_F(EventsTest, ChangesDuringARaiseHoldFromTheNextRaise) {
  Recorder& a = Make(1);
  Recorder& b = Make(2);
  Recorder& c = Make(3);
  a.other = &c;
  event.AddListener(&b, &Recorder::RemoveSelf);
  event.AddListener(&a, &Recorder::RemoveOther);
  event.AddListener(&c, &Recorder::OnInt);
  event.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{201, 101, 301})) << "the raise in progress calls exactly its listeners";
  seen.clear();
  event.Raise(2);
  // c was removed and added again during this raise too, yet it is heard once: neither lost nor
  // doubled.
  EXPECT_EQ(seen, (std::vector<int>{102, 302})) << "b removed itself; c was moved to the end";
}

TEST_F(EventsTest, ReleasedTargetsAreSkippedAndLaterListenersStillCalled) {
  Recorder& a = Make(1);
  Recorder& b = Make(2);
  event.AddListener(&a, &Recorder::OnInt);
  event.AddListener(&b, &Recorder::OnInt);
  // The target is gone after the next frame, while its entry stays in the event.
  Destroy(a.Object());
  Step();
  event.Raise(5);
  EXPECT_EQ(seen, (std::vector<int>{205}));
  EXPECT_EQ(event.ListenerCount(), 2u) << "the listener stays in the list";
}

TEST_F(EventsTest, KeyedListenersHaveTargetAndKeyAsIdentity) {
  Recorder& a = Make(1);
  int calls = 0;
  GameEvent bound;
  bound.AddListener(&a, "Ping", [&] { ++calls; });
  bound.AddListener(&a, "Pong", [&] { calls += 10; });
  bound.RemoveListener(&a, "Ping");
  bound.Raise();
  // Both entries share the target and differ in the key alone, so 10 means that Ping went and Pong
  // stayed.
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace tl::game
