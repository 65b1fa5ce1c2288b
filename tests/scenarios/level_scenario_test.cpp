// Whole levels played headless through scripted touches, as a player plays them.
#include <algorithm>

#include "game/flow/level_controller.h"
#include "game/screens/ui_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class LevelScenario : public TowingWorld {
 protected:
  explicit LevelScenario(Services services = Services::MainScene) : TowingWorld(services) {}
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

TEST_F(LevelScenario, LevelOneFromLoadToTheWin) {
  ASSERT_TRUE(game->isGameStarted());
  Tow& tow = TowAt(0);
  TargetCar& car = CarAt(0);
  Record(car.onAttach, "attach");
  Record(tow.OnPull, "pull");
  Record(tow.OnStop, "stop");
  Record(game->onComplete, "complete");
  const float step = static_cast<float>(World().FixedDeltaTime());

  Attach(0, 0);
  ASSERT_TRUE(tow.Anchor()->IsAttached());
  EXPECT_EQ(tow.Anchor()->AttachedCar(), &car);
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "stop"})) << "the lifted finger of the drop stops nothing yet";
  events.clear();

  // Holding reels in at a speed that climbs to the top speed and stays there.
  Hold();
  EXPECT_EQ(events, std::vector<std::string>{"pull"});
  float last = tow.PullSpeed();
  for (int frame = 0; frame < 60 && tow.PullSpeed() < tow._maxPullSpeed; ++frame) {
    Step();
    EXPECT_GE(tow.PullSpeed(), last);
    EXPECT_LE(tow.PullSpeed(), tow._maxPullSpeed);
    last = tow.PullSpeed();
  }
  EXPECT_EQ(tow.PullSpeed(), tow._maxPullSpeed);
  EXPECT_FALSE(car.ArivedToTow());

  // Lifting the finger lets the speed run down by the slow-down each step, to 0.
  Lift();
  EXPECT_EQ(Count("stop"), 1);
  for (int frame = 0; frame < 60 && tow.PullSpeed() > 0.0f; ++frame) {
    const float before = tow.PullSpeed();
    World().Frame(step);  // exactly one physics step
    EXPECT_FLOAT_EQ(tow.PullSpeed(), std::max(before - tow._deacceleration * step, 0.0f));
  }
  EXPECT_EQ(tow.PullSpeed(), 0.0f);

  // Holding again brings the car home; the truck completes 2.5 s after the arrival, and the level is won.
  Hold();
  ASSERT_TRUE(PlayUntil([&] { return car.ArivedToTow(); }, 10.0));
  const double arrival = World().Time();
  EXPECT_FALSE(tow.Completed());
  Lift();
  ASSERT_TRUE(PlayUntil([&] { return tow.Completed(); }, 5.0));
  EXPECT_NEAR(World().Time() - arrival, 2.5, 2 * frameStep);
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_FALSE(game->isGameStarted());
}

TEST_F(LevelScenario, TheInGameInterfaceHidesWhileHooksArePlaced) {
  const UIController* ui = UIController::Instance();
  ASSERT_TRUE(ui && ui->inGameUIObjects);
  SceneObject& overlay = *ui->inGameUIObjects;
  ASSERT_TRUE(overlay.ActiveSelf());

  DragHookTo(*TowAt(0).Anchor(), CarAt(0).GetTransform().Position() + Vec3(3, 0, 0), false);
  EXPECT_FALSE(overlay.ActiveSelf()) << "a touch while a hook is still loose hides the interface";
  fingers->ReleaseFinger(0);
  Step();
  EXPECT_TRUE(overlay.ActiveSelf()) << "lifting the finger shows it again";

  Attach(0, 0);
  EXPECT_TRUE(overlay.ActiveSelf());
  Hold();
  EXPECT_TRUE(overlay.ActiveSelf()) << "once every hook is attached touches leave it shown";
  Lift();
  EXPECT_TRUE(overlay.ActiveSelf());
}

class InCodeScenario : public LevelScenario {
 protected:
  InCodeScenario() : LevelScenario(Services::InCode) {}
};

TEST_F(InCodeScenario, TwoTrucksWithOneHookAttachedIgnoreTheHold) {
  BuildLevel("levels/templates/level_02.json");
  Record(TowAt(0).OnPull, "pull");
  Record(TowAt(1).OnPull, "pull");
  Attach(0, 1);
  ASSERT_TRUE(TowAt(0).Anchor()->IsAttached());
  const Vec3 waiting = CarAt(1).GetTransform().Position();
  Hold();
  Step(60);
  EXPECT_EQ(Count("pull"), 0);
  EXPECT_EQ(TowAt(0).PullSpeed(), 0.0f);
  EXPECT_LT(Distance(CarAt(1).GetTransform().Position(), waiting), 0.05f) << "nothing reels the attached car in";
  Lift();

  Attach(1, 0);
  Hold();
  EXPECT_EQ(Count("pull"), 2) << "once every hook is attached one touch starts both tows";
  Step(10);
  EXPECT_GT(TowAt(0).PullSpeed(), 0.0f);
  EXPECT_EQ(TowAt(0).PullSpeed(), TowAt(1).PullSpeed());
  EXPECT_TRUE(PlayUntilTheEnd(15.0));
  EXPECT_TRUE(TowAt(0).Completed() && TowAt(1).Completed());
}

TEST_F(InCodeScenario, PressingAnAttachedHookAgainAttachesAgain) {
  BuildLevel("levels/templates/level_02.json");
  Anchor& hook = *TowAt(0).Anchor();
  TargetCar& first = CarAt(1);
  TargetCar& second = CarAt(0);
  Record(first.onAttach, "first attached");
  Record(second.onAttach, "second attached");
  Attach(0, 1);
  ASSERT_TRUE(hook.IsAttached());
  Joint& joint = *hook.Object().GetComponent<Joint>();
  EXPECT_EQ(joint.ConnectedBody(), first.Object().GetComponent<Rigidbody>());
  Step(30);  // the hook now hangs on the car and moves only with it

  // Pressed and let go again: it snaps back to its car's anchor point; the rope and the car ignore it.
  hook.GetTransform().SetPosition(hook.GetTransform().Position() + Vec3(0.3f, 0, 0.2f));
  DragHookTo(hook, hook.GetTransform().Position());
  EXPECT_LT(Distance(hook.GetTransform().Position(), first.AnchorPoint()->GetTransform().Position()), 0.05f);
  EXPECT_EQ(joint.ConnectedBody(), first.Object().GetComponent<Rigidbody>());
  EXPECT_EQ(events, std::vector<std::string>{"first attached"});

  // A car whose trigger the held hook meets is taken on release; the rope stays bound to the first car.
  fingers->PressFinger(0, ScreenOf(hook.GetTransform().Position()));
  Step(2);
  second.GetTransform().SetPosition(hook.GetTransform().Position() + Vec3(0, -0.2f, -1.95f));
  Step(6);
  fingers->ReleaseFinger(0);
  Step(2);
  EXPECT_EQ(hook.AttachedCar(), &second);
  EXPECT_TRUE(second.IsAttached());
  EXPECT_EQ(joint.ConnectedBody(), second.Object().GetComponent<Rigidbody>());
  EXPECT_EQ(hook.Rope()->AttachedCar(), &first);
  EXPECT_EQ(events, (std::vector<std::string>{"first attached", "second attached"}));
}

}  // namespace
}  // namespace tl::testing
