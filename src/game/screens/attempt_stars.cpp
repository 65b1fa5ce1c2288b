/*
 * Turns the record's attempt count into a number of stars and hands it to the star row; with no
 * record or no row it does nothing.
 */
#include "game/screens/attempt_stars.h"

#include "game/flow/game_controller.h"
#include "game/save/game_data.h"
#include "game/screens/star_controller.h"

namespace tl::game {

void AttemptStars::Describe(TypeBuilder<AttemptStars>& type) {
  type.Field("_twoStarTries", &AttemptStars::_twoStarTries).AtLeast(1).Method("Award", &AttemptStars::Award);
}

int AttemptStars::StarsFor(std::int32_t attempt) const {
  // Counts below 1 also earn three. With _twoStarTries at 3, tries 2 and 3 earn two stars and try
  // 4 earns one.
  if (attempt <= 1) return 3;
  return attempt <= _twoStarTries ? 2 : 1;
}

void AttemptStars::Award() {
  const GameController* game = GameController::Instance();
  const GameData* record = game ? game->GetGameData() : nullptr;
  StarController* stars = StarController::Request();
  if (record && stars) stars->SetStars(StarsFor(record->AttemptCount));
}

}  // namespace tl::game
