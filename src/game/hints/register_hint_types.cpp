#include "game/tutorials/register_tutorial_types.h"

#include "game/tutorials/hint_motions.h"
#include "game/tutorials/tutorial_hands.h"

namespace tl::game {

void RegisterTutorialTypes() {
  Registry::Register<TutorialHand1>("TutorialHand1");
  Registry::Register<TutorialHand2>("TutorialHand2");
  Registry::Register<JoystickTutorial>("JoystickTutorial");
  Registry::Register<DragDemo>("DragDemo");
  Registry::Register<HoldPulse>("HoldPulse");
}

}  // namespace tl::game
