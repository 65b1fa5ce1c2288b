/*
 * Makes the haptic feedback component known to the registry under its name.
 */
#include "feedback/register_feedback_types.h"

#include "feedback/haptic_feedback_controller.h"

namespace tl {

void RegisterFeedbackTypes() { Registry::Register<HapticFeedbackController>("HapticFeedbackController"); }

}  // namespace tl
