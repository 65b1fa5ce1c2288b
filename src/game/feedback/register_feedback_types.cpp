#include "game/feedback/register_feedback_types.h"

#include "game/feedback/haptic_feedback_controller.h"

namespace tl::game {

void RegisterFeedbackTypes() { Registry::Register<HapticFeedbackController>("HapticFeedbackController"); }

}  // namespace tl::game
