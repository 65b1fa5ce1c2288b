/*
 * Enters the hint components in the Registry under their string keys. HintHand has no entry of its
 * own, as it is the shared base of DragDemo and HoldPulse, which are both registered here.
 */
#include "game/hints/register_hint_types.h"

#include "game/hints/fail_line.h"
#include "game/hints/first_try_hint.h"
#include "game/hints/hint_motions.h"
#include "game/hints/stuck_hint.h"
#include "game/hints/tutorial_hands.h"

namespace tl::game {

void RegisterHintTypes() {
  Registry::Register<TutorialHand1>("TutorialHand1");
  Registry::Register<TutorialHand2>("TutorialHand2");
  Registry::Register<JoystickTutorial>("JoystickTutorial");
  Registry::Register<DragDemo>("DragDemo");
  Registry::Register<HoldPulse>("HoldPulse");
  Registry::Register<FirstTryHint>("FirstTryHint");
  Registry::Register<FailLine>("FailLine");
  Registry::Register<StuckHint>("StuckHint");
}

}  // namespace tl::game
