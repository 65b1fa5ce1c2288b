// The first level's hints through scripted touches: the title and the dragging hand until the first touch,
// the holding hand from the attach to the next touch, no hand on the next level, and the stuck pointer.
#include "game/hints/hint_motions.h"
#include "game/hints/stuck_hint.h"
#include "game/hints/tutorial_hands.h"
#include "game/towing/target_car.h"
#include "platform/physics/rigidbody.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

class FirstLevelHints : public TowingWorld {
 protected:
  FirstLevelHints() : TowingWorld(Services::MainScene) {}
  // Finds the object carrying a hint component, or null when the world has none. It hands back a
  // Ref because the tests keep it past the object's removal and expect it to read as false by
  // then.
  template <class Hint>
  Ref<SceneObject> HintOf() {
    Hint* hint = World().template FindFirstObjectOfType<Hint>();
    return hint ? &hint->Object() : nullptr;
  }
};

TEST_F(FirstLevelHints, TheHandsShowEachStepUntilThePlayerTakesItAndLevelTwoHasNone) {
  // The title and hands are looked up before any touch, since the first touch removes some of
  // them.
  const Ref<SceneObject> title = &Named("Title");
  const Ref<SceneObject> hand = HintOf<game::DragDemo>();
  // The parent is what gets watched, and a missing hand leaves it null so that the assertion below
  // reports it.
  const Ref<SceneObject> drag = hand ? hand->Parent() : nullptr;
  const Ref<SceneObject> hold = HintOf<game::TutorialHand2>();
  ASSERT_TRUE(drag && hold) << "level 1 teaches";
  EXPECT_TRUE(title->ActiveInHierarchy()) << "the game opens on its title";
  EXPECT_FALSE(hold->Children()[0]->ActiveSelf()) << "the holding hand waits for the attach";

  Attach(0, 0);
  EXPECT_FALSE(drag) << "the first touch took the dragging hand away";
  EXPECT_FALSE(title) << "and the title";
  // Checked again because the children are read next, and this hand must outlive the first touch.
  ASSERT_TRUE(hold);
  EXPECT_TRUE(hold->Children()[0]->ActiveSelf());
  EXPECT_TRUE(hold->Children()[1]->ActiveSelf());

  Hold();
  // The press needs a frame to be noticed before the hand can be gone.
  Step();
  EXPECT_FALSE(hold) << "the next touch took the holding hand away";

  Lift();
  game->IncreaseLevel();
  Step(3);
  EXPECT_FALSE(HintOf<game::TutorialHand1>());
  EXPECT_FALSE(HintOf<game::TutorialHand2>());
}

TEST_F(FirstLevelHints, AHeldLevelWhoseCarsDoNotMovePointsAtTheRestartButton) {
  // The same pointer is read again after the restart, so the test relies on this hint outliving
  // the level's rebuild.
  const game::StuckHint* stuck = World().FindFirstObjectOfType<game::StuckHint>();
  ASSERT_TRUE(stuck && stuck->hint);
  Attach(0, 0);
  Hold();
  Step();
  CarAt(0).Object().GetComponent<Rigidbody>()->SetKinematic(true);  // wedged: reeling moves nothing
  // The two advances bracket the limit, from about half a second before it to half a second after.
  // Reading the limit from the hint keeps the test valid when the delay is tuned.
  Advance(stuck->holdSeconds - 0.5);
  EXPECT_FALSE(stuck->hint->ActiveSelf()) << "not yet";
  Advance(1.0);
  EXPECT_TRUE(stuck->hint->ActiveSelf());
  // The finger comes up first, so the new try does not begin with a hold in progress.
  Lift();
  game->RestartLevel();
  Step(3);
  EXPECT_FALSE(stuck->hint->ActiveSelf()) << "a new try starts without it";
}

TEST_F(FirstLevelHints, AHeldLevelThatMovesShowsNoPointer) {
  const game::StuckHint* stuck = World().FindFirstObjectOfType<game::StuckHint>();
  ASSERT_TRUE(stuck);
  Attach(0, 0);
  Hold();
  // Goes further past the limit than the wedged case needed, so a pointer that ignored the car's
  // movement would be showing by now.
  Advance(stuck->holdSeconds + 1.0);
  EXPECT_FALSE(stuck->hint->ActiveSelf());
}

}  // namespace
}  // namespace tl::testing
