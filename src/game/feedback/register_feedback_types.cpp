/*
 * Enters the feedback components in the registry, each under the string that scene data uses for
 * it. A new component of this folder needs its own line here before scene data can name it.
 */
#include "game/feedback/register_feedback_types.h"

#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/level_reward.h"
#include "game/feedback/money_particle_controller.h"
#include "game/feedback/sound_controller.h"
#include "game/feedback/vorlan.h"
#include "game/feedback/winch_sound.h"

namespace tl::game {

void RegisterFeedbackTypes() {
  Registry::Register<HapticFeedbackController>("HapticFeedbackController");
  Registry::Register<SoundController>("SoundController");
  Registry::Register<MoneyParticleController>("MoneyParticleController");
  Registry::Register<LevelReward>("LevelReward");
  Registry::Register<Vorlan>("Vorlan");
  Registry::Register<WinchSound>("WinchSound");
}

}  // namespace tl::game
