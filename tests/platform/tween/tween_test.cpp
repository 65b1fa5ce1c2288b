// Single tweens: timing to the frame, speed, kill and complete, destroyed targets, callbacks that start and
// stop tweens, interface targets.
#include <cmath>

#include "tween_fixture.h"

namespace tl::tween {
namespace {

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedWithOutQuadByDefault) {
  SceneObject& box = Make();
  const Tween move = Move(box, Vec3(10, 0, 0), 1.0f).OnComplete(Note("done"));
  Step(30);
  EXPECT_NEAR(box.GetTransform().Position().x, 7.5f, 1e-3f);  // out-quad at one half
  Step(29);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_TRUE(calls.empty());
  Step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].time, 1.0, 1e-9);
  EXPECT_EQ(box.GetTransform().Position(), Vec3(10, 0, 0));
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_EQ(Tweens().PlayingCount(), 0u);
}

TEST_F(TweenTest, EndsToTheFrameAtOtherFrameSteps) {
  // Fifty float steps of 1/50 s add up to a little less than 1 s: the tween still ends in frame 50.
  for (const double step : {1.0 / 50.0, 1.0 / 30.0, 0.1}) {
    frameStep = step;
    const double start = World().Time();
    LocalMove(Make(), Vec3(1, 0, 0), 1.0f).OnComplete(Note("done"));
    Step(static_cast<int>(std::lround(1.0 / step)) - 1);
    EXPECT_TRUE(calls.empty()) << step;
    Step();
    ASSERT_EQ(calls.size(), 1u) << step;
    EXPECT_NEAR(calls[0].time - start, 1.0, 1e-6) << step;
    calls.clear();
  }
}

struct SpeedCase {
  Vec3 from;
  Vec3 to;
  float speed;
  int frames;  // until the callback at 60 frames a second
};

class SpeedBased : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBased, TakesDistanceOverSpeed) {
  const SpeedCase c = GetParam();
  SceneObject& car = Make(c.from);
  const Tween move = Move(car, c.to, c.speed).SetSpeedBased().SetEase(Ease::Linear).OnComplete(Note("arrived"));
  EXPECT_EQ(FramesUntilDone(move), c.frames);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(car.GetTransform().Position(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Moves, SpeedBased,
                         ::testing::Values(SpeedCase{Vec3(0.0f), Vec3(10, 0, 0), 5.0f, 120},
                                           SpeedCase{Vec3(1, 2, 3), Vec3(1, 2, 6), 6.0f, 30},
                                           SpeedCase{Vec3(4, 0, 4), Vec3(4, 0, 4), 3.0f, 1}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                           return "Frames" + std::to_string(info.param.frames);
                         });

TEST_F(TweenTest, SpeedBasedDurationIsFixedWhenTheTweenStarts) {
  SceneObject& car = Make();
  const Tween move = Move(car, Vec3(10, 0, 0), 10.0f).SetSpeedBased().SetDelay(0.5f);
  Step();
  car.GetTransform().SetPosition(Vec3(5, 0, 0));  // moved during the delay: 5 units left
  EXPECT_EQ(FramesUntilDone(move), 30 + 30 - 1);
}

TEST_F(TweenTest, NonPositiveSpeedEndsAtOnceWithAnError) {
  SceneObject& car = Make();
  const Tween move = Move(car, Vec3(10, 0, 0), 0.0f).SetSpeedBased().OnComplete(Note("done"));
  EXPECT_EQ(FramesUntilDone(move), 1);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(CountLogged(LogKind::Error, "positive speed"), 1);
}

TEST_F(TweenTest, KillLeavesTheValueAndRunsNoCallbackKillCompletingJumpsToTheEnd) {
  SceneObject& marker = Make();
  Tween grow = LocalScale(marker, Vec3(2.0f), 1.0f).SetEase(Ease::Linear).OnComplete(Note("grown"));
  Step(30);
  grow.Kill();
  Step(60);
  EXPECT_NEAR(marker.GetTransform().LocalScale().x, 1.5f, 1e-4f);
  EXPECT_FALSE(grow.IsPlaying());
  EXPECT_TRUE(calls.empty());

  Tween shrink = LocalScale(marker, Vec3(0.5f), 1.0f).OnComplete(Note("shrunk"));
  Step(10);
  shrink.Kill(true);
  EXPECT_EQ(marker.GetTransform().LocalScale(), Vec3(0.5f));
  ASSERT_EQ(calls.size(), 1u);
  shrink.Kill(true);  // already gone: nothing more
  Step(60);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, KillByIdStopsEveryTweenWithThatIdOnly) {
  TestWidget& menu = Make().AddComponent<TestWidget>();
  SceneObject& other = Make();
  AnchorPosY(menu, 100.0f, 1.0f).SetId("MenuAnimation").OnComplete(Note("menu"));
  AnchorPosX(menu, 50.0f, 1.0f).SetId("MenuAnimation").OnComplete(Note("menu"));
  const Tween unrelated = LocalMove(other, Vec3(1.0f), 1.0f).SetId("Other");
  Step(30);
  const Vec2 halfway = menu.position;
  EXPECT_EQ(Kill("MenuAnimation"), 2);
  EXPECT_EQ(Kill("MenuAnimation"), 0);
  Step(60);
  EXPECT_EQ(menu.position, halfway);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(unrelated.IsPlaying());  // it ran to its end
  EXPECT_EQ(other.GetTransform().LocalPosition(), Vec3(1.0f));
}

// A tween made later may take the slot of one that ended: it still runs after the tweens made before it, so
// tweens on related objects (a car under a turning handle) apply in the same order whatever played before.
TEST_F(TweenTest, TweensAdvanceInTheOrderTheyWereMadeWhateverSlotTheyTake) {
  SceneObject& object = Make();
  const Tween early = LocalMove(object, Vec3(1.0f), 0.1f);
  const Tween first = LocalMove(object, Vec3(2.0f), 1.0f).OnComplete(Note("first"));
  ASSERT_EQ(FramesUntilDone(early), 6);
  // In the early one's slot, and due to end with the first.
  const Tween second = LocalMove(object, Vec3(3.0f), 0.9f).OnComplete(Note("second"));
  FramesUntilDone(first);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].label, "first");
  EXPECT_EQ(calls[1].label, "second");
  EXPECT_EQ(calls[0].time, calls[1].time) << "both end in the same frame";
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSilently) {
  SceneObject& coin = Make();
  const Tween fly = Move(coin, Vec3(5, 0, 0), 1.0f).OnComplete(Note("arrived"));
  TestWidget& fade = Make().AddComponent<TestWidget>();
  const Tween fading = Fade(fade, 1.0f, 1.0f).OnComplete(Note("faded"));
  Step(10);
  Destroy(coin);
  Destroy(fade);  // the widget component alone; its object stays
  EXPECT_TRUE(fly.IsPlaying());  // released at the end of the next frame
  Step();
  EXPECT_FALSE(fly.IsPlaying());
  EXPECT_FALSE(fading.IsPlaying());
  Step(100);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, ALinkedOwnerThatIsReleasedStopsTheTweenSilently) {
  SceneObject& owner = Make();
  SceneObject& marker = Make();
  const Tween pulse = LocalScale(marker, Vec3(2.0f), 1.0f).SetLink(owner).OnComplete(Note("pulsed"));
  Step(10);
  Destroy(owner);
  Step(100);
  EXPECT_FALSE(pulse.IsPlaying());
  EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, CallbacksCanStartKillAndCompleteTweens) {
  SceneObject& bridge = Make();
  SceneObject& other = Make();
  Tween otherTween = LocalMove(other, Vec3(0, 9, 0), 10.0f).OnComplete(Note("other"));
  Tween first;
  first = Move(bridge, Vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    Note("first")();
    first.Kill(true);       // itself, already ending: nothing
    otherTween.Kill();      // another one, not completing
    Move(bridge, Vec3(2, 0, 0), 0.5f).OnComplete(Note("second"));  // made now, starts next frame
  });
  Step(120);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].label, "first");
  EXPECT_NEAR(calls[0].time, 0.5, 1e-9);
  EXPECT_EQ(calls[1].label, "second");
  EXPECT_NEAR(calls[1].time, 1.0, 1e-9);
  EXPECT_EQ(bridge.GetTransform().Position(), Vec3(2, 0, 0));
  EXPECT_FALSE(otherTween.IsPlaying());
}

TEST_F(TweenTest, ChainedLegsOfZeroLengthTakeOneFrameEach) {
  // A shuttle whose two end points coincide: each leg ends at its first frame and starts the next one.
  SceneObject& holder = Make(Vec3(3, 0, 0));
  int legs = 0;
  std::function<void()> leg = [&] {
    ++legs;
    Move(holder, Vec3(3, 0, 0), 2.0f).SetSpeedBased().OnComplete(leg);
  };
  leg();
  Step(5);
  EXPECT_EQ(legs, 1 + 5);
}

TEST_F(TweenTest, InterfaceTweensDriveOneValueEach) {
  TestWidget& widget = Make().AddComponent<TestWidget>();
  widget.position = Vec2(7, 0);
  Fade(widget, 1.0f, 1.0f).SetEase(Ease::Linear);
  AnchorPosY(widget, -200.0f, 1.0f).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(widget.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(widget.position.y, -100.0f, 1e-2f);
  widget.position.x = 9.0f;  // the other coordinate is left to whoever sets it
  Step(30);
  EXPECT_EQ(widget.alpha, 1.0f);
  EXPECT_EQ(widget.position, Vec2(9, -200));
}

// A coin flying across the interface: both coordinates at once, in a straight line, by time or by speed.
TEST_F(TweenTest, AnchoredPositionMovesInBothCoordinatesByDurationOrBySpeed) {
  TestWidget& timed = Make().AddComponent<TestWidget>();
  TestWidget& fast = Make().AddComponent<TestWidget>();
  TestWidget& killed = Make().AddComponent<TestWidget>();
  fast.position = Vec2(100, 100);
  AnchorPos(timed, Vec2(300, -400), 1.0f).SetEase(Ease::Linear);
  // 300 across and 400 up: 500 units at 250 a second.
  const Tween flight = AnchorPos(fast, Vec2(400, 500), 250.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete(Note("in"));
  AnchorPos(killed, Vec2(50, 50), 1.0f).SetEase(Ease::Linear).SetId("Coin");
  Step(30);
  EXPECT_NEAR(timed.position.x, 150.0f, 1e-2f);
  EXPECT_NEAR(timed.position.y, -200.0f, 1e-2f);
  EXPECT_NEAR(fast.position.x, 175.0f, 1e-2f);
  EXPECT_NEAR(fast.position.y, 200.0f, 1e-2f);
  EXPECT_EQ(Kill("Coin"), 1);
  const Vec2 stopped = killed.position;
  Step(30);
  EXPECT_EQ(timed.position, Vec2(300, -400));
  EXPECT_EQ(killed.position, stopped) << "a killed move stays where it was";
  EXPECT_EQ(FramesUntilDone(flight), 60);
  EXPECT_EQ(fast.position, Vec2(400, 500));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, OutBackScaleOvershootsThenSettlesOnTheEnd) {
  SceneObject& star = Make();
  star.GetTransform().SetLocalScale(Vec3(0.0f));
  const Tween pop = LocalScale(star, Vec3(1.0f), 0.5f).SetEase(Ease::OutBack);
  float peak = 0.0f;
  while (pop.IsPlaying()) {
    Step();
    peak = std::max(peak, star.GetTransform().LocalScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_EQ(star.GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(TweenTest, HandlesOutliveTheirRuntimeSafely) {
  Tween kept = Move(Make(), Vec3(1.0f), 1.0f);
  Shutdown();
  EXPECT_FALSE(kept.IsPlaying());
  kept.Kill(true);
  Tween none;
  EXPECT_FALSE(none.IsPlaying());
  none.SetEase(Ease::Linear).SetDelay(1.0f).Kill();
}

}  // namespace
}  // namespace tl::tween
