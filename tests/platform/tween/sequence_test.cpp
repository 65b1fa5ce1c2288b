// Sequences: the truck's loading timeline, stopping and completing a sequence, destroyed targets inside it.
#include "tween_fixture.h"

namespace tl::tween {
namespace {

// Builds sequences from tweens and callbacks, steps frames, and checks the order and times of the
// notes that the callbacks leave in the fixture's record. A sequence plays its steps one after
// another and runs its own callback after the last. It also takes over the tweens appended to it,
// so killing it, completing it or losing a target affects the steps still to come. Frame counts
// assume 60 frames a second.
class SequenceTest : public TweenTest {
 protected:
  bool Near(const Vec3& a, const Vec3& b) { return Distance(a, b) < 1e-4f; }
};

TEST_F(SequenceTest, TruckLoadingTimelineRunsItsCallbacksAtOneAndTwoAndAHalfSeconds) {
  Step(7);  // the animation starts at some later moment, not at time 0
  const double start = World().Time();
  SceneObject& handle = Make(Vec3(0, 1, 0));
  SceneObject& car = Make(Vec3(4, 1, 0));
  const Transform& t = handle.GetTransform();
  const Vec3 up = t.Up();
  // Taken before anything turns: t refers to the live transform, so reading it later would give
  // the turned direction.
  const Vec3 ahead = t.Position() + 4.0f * t.Forward();

  Sequence loading = MakeSequence();
  loading.Append(LookAt(handle, car.GetTransform().Position(), up, 1.0f).SetEase(Ease::Linear).OnComplete(Note("TakeCar")));
  // The delay counts from the end of the first turn, so this one runs from 1.5 s to 2.5 s, which
  // is 150 frames in all.
  loading.Append(LookAt(handle, ahead, up, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(Note("Complete")));

  Step(60);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].time - start, 1.0, 1e-9);
  EXPECT_TRUE(Near(t.Forward(), Vec3(1, 0, 0)));
  Step(30);  // the pause: the handle holds still
  EXPECT_TRUE(Near(t.Forward(), Vec3(1, 0, 0)));
  Step(30);
  EXPECT_FALSE(Near(t.Forward(), Vec3(1, 0, 0)));
  // 60 + 30 + 30 + 29 = 149 frames, one short of the end.
  Step(29);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(loading.IsPlaying());
  Step();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].label, "Complete");
  EXPECT_NEAR(calls[1].time - start, 2.5, 1e-9);
  EXPECT_TRUE(Near(t.Forward(), Vec3(0, 0, 1)));
  EXPECT_TRUE(Near(t.Up(), up));
  EXPECT_FALSE(loading.IsPlaying());
}

TEST_F(SequenceTest, StepsRunInOrderAndTheSequenceCallbackComesLast) {
  SceneObject& box = Make();
  Sequence s = MakeSequence().OnComplete(Note("sequence"));
  s.AppendCallback(Note("start"));
  s.Append(LocalMove(box, Vec3(1, 0, 0), 0.5f).OnComplete(Note("move")));
  s.AppendCallback(Note("between"));
  s.Append(LocalScale(box, Vec3(2.0f), 0.0f).OnComplete(Note("scale")));
  Step();
  ASSERT_EQ(calls.size(), 1u);  // the leading callback runs at the sequence's first frame
  // Frame 30 reaches 0.5 s. The move ends, and the callback, the zero-length scale and the
  // sequence's own callback all follow in that same frame.
  Step(29);
  ASSERT_EQ(calls.size(), 5u);
  const char* order[] = {"start", "move", "between", "scale", "sequence"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(calls[i].label, order[i]);
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(calls[i].time, 0.5, 1e-9);
}

TEST_F(SequenceTest, KillingFromInsideStopsTheRestAndKillCompletingRunsItAll) {
  SceneObject& box = Make();
  Sequence stopped = MakeSequence().OnComplete(Note("stopped sequence"));
  // The lambda captures the handle by reference, so the variable must outlive the tween.
  stopped.Append(LocalMove(box, Vec3(1, 0, 0), 0.5f).OnComplete([&] { stopped.Kill(); }));
  stopped.AppendCallback(Note("never"));
  stopped.Append(LocalMove(box, Vec3(9, 0, 0), 0.5f));
  Step(120);
  EXPECT_TRUE(calls.empty());
  // The first move had reached its end before its callback killed the sequence, so the box stays
  // there and the second move never starts.
  EXPECT_EQ(box.GetTransform().LocalPosition(), Vec3(1, 0, 0));

  SceneObject& other = Make();
  Sequence completed = MakeSequence().OnComplete(Note("sequence"));
  completed.Append(LocalMove(other, Vec3(1, 0, 0), 1.0f).OnComplete(Note("first")));
  completed.AppendCallback(Note("between"));
  completed.Append(LocalMove(other, Vec3(2, 0, 0), 1.0f).SetDelay(3.0f).OnComplete(Note("second")));
  Step(10);
  // Completing skips the time left, including the 3 s delay of a step that has not begun, yet
  // still runs the four callbacks in order.
  completed.Kill(true);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].label, "first");
  EXPECT_EQ(calls[3].label, "sequence");
  EXPECT_EQ(other.GetTransform().LocalPosition(), Vec3(2, 0, 0));
  EXPECT_FALSE(completed.IsPlaying());
}

TEST_F(SequenceTest, ATweenInsideIsControlledThroughItsSequence) {
  SceneObject& box = Make();
  Sequence s = MakeSequence();
  Tween inner = LocalMove(box, Vec3(1, 0, 0), 1.0f);
  s.Append(inner);
  inner.Kill();  // ignored: the sequence owns it
  Step(60);
  EXPECT_EQ(box.GetTransform().LocalPosition(), Vec3(1, 0, 0));

  Tween started = LocalMove(box, Vec3(0.0f), 1.0f);
  // One frame is enough for the tween to count as started. Appending it is then refused with an
  // error, and it plays on by itself.
  Step();
  MakeSequence().Append(started);
  EXPECT_EQ(CountLogged(LogKind::Error, "has not started yet"), 1);
  EXPECT_TRUE(started.IsPlaying());
}

TEST_F(SequenceTest, ADestroyedTargetStopsTheWholeSequenceSilently) {
  SceneObject& handle = Make();
  SceneObject& car = Make();
  Sequence s = MakeSequence().OnComplete(Note("sequence"));
  s.Append(LocalMove(handle, Vec3(1, 0, 0), 1.0f).OnComplete(Note("TakeCar")));
  s.Append(LocalMove(car, Vec3(1, 0, 0), 1.0f).OnComplete(Note("Complete")));
  s.AppendCallback(Note("after"));
  // Ten frames into the second move, so the first callback has already run when the car is
  // destroyed.
  Step(70);
  Destroy(car);
  Step(100);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].label, "TakeCar");
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(Tweens().PlayingCount(), 0u);
}

}  // namespace
}  // namespace tl::tween
