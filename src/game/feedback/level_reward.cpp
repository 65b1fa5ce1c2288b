/*
 * Works out a level's reward, pays it and animates the label. Pay computes the amount once for
 * both the count-up and the payment, so the two agree. The payment does not wait for the label.
 */
#include "game/feedback/level_reward.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/feedback/money_particle_controller.h"
#include "game/flow/game_controller.h"
#include "platform/ui/text.h"

namespace tl::game {

void LevelReward::Describe(TypeBuilder<LevelReward>& type) {
  type.Field("label", &LevelReward::label).Field("multiplier", &LevelReward::multiplier)
      .Field("countSeconds", &LevelReward::countSeconds).AtLeast(0.0)
      .Method("Pay", &LevelReward::Pay);
}

std::int32_t LevelReward::Amount() const {
  GameController* game = GameController::Request();
  if (!game) return 0;
  const double base = game->GetLevelMoney();
  const double scaled = std::round(base * static_cast<double>(multiplier));
  // Without this a NaN multiplier would pay the lowest int 32, since fmax returns its other
  // argument.
  if (std::isnan(scaled)) return static_cast<std::int32_t>(base);
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  // Clamped before the cast, because converting an out-of-range double to int 32 is undefined.
  return static_cast<std::int32_t>(std::fmin(std::fmax(scaled, kLeast), kMost));
}

Routine LevelReward::CountUp(std::int32_t amount) {
  const double start = GetRuntime().Time();
  for (;;) {
    // Looked up anew each frame, as the label may be destroyed while the routine waits.
    ui::Text* text = label.Get();
    if (!text) co_return;
    const double done = countSeconds > 0.0f ? (GetRuntime().Time() - start) / countSeconds : 1.0;
    if (done >= 1.0) {
      text->text = "+" + std::to_string(amount);
      co_return;
    }
    const double eased = 1.0 - (1.0 - done) * (1.0 - done);  // quick at first, settling on the amount
    // For an amount of 52, halfway through the time eased is 0.75 and the label reads "+39".
    text->text = "+" + std::to_string(static_cast<std::int64_t>(std::floor(amount * eased)));
    co_await WaitFrame{};
  }
}

void LevelReward::Pay() {
  const std::int32_t amount = Amount();
  // An earlier count-up would go on writing its own figure to the same label.
  StopAllRoutines();
  StartRoutine(CountUp(amount));
  // The burst credits the money itself, so AddMoney belongs only in the other branch; doing both
  // would pay twice.
  if (MoneyParticleController* burst = MoneyParticleController::Request()) {
    burst->BurstMoneyOnObject(&Object(), amount);
  } else if (GameController* game = GameController::Request()) {
    game->AddMoney(amount);  // no show, but the money is still paid
  }
}

}  // namespace tl::game
