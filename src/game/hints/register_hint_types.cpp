#include "game/hints/register_hint_types.h"

#include "game/hints/hint_motions.h"
#include "game/hints/tutorial_hands.h"

namespace tl::game {

void RegisterHintTypes() {
  Registry::Register<TutorialHand1>("TutorialHand1");
  Registry::Register<TutorialHand2>("TutorialHand2");
  Registry::Register<JoystickTutorial>("JoystickTutorial");
  Registry::Register<DragDemo>("DragDemo");
  Registry::Register<HoldPulse>("HoldPulse");
}

}  // namespace tl::game
