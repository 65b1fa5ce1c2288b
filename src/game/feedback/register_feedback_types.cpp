#include "game/feedback/register_feedback_types.h"

#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/sound_controller.h"

namespace tl::game {

void RegisterFeedbackTypes() {
  Registry::Register<HapticFeedbackController>("HapticFeedbackController");
  Registry::Register<SoundController>("SoundController");
}

}  // namespace tl::game
