/*
 * Picks one of the record's three level lists by event type and appends the given number, so each
 * list keeps call order.
 */
#include "game/save/game_data.h"

namespace tl::game {

void GameData::AddLevelEvent(std::int32_t levelIndex, EventType eventType) {
  switch (eventType) {
    case EventType::Start:
      levelStartEventLevels.push_back(levelIndex);
      break;
    case EventType::End:
      levelEndEventLevels.push_back(levelIndex);
      break;
    case EventType::Fail:
      levelFailEventLevels.push_back(levelIndex);
      break;
  }
}

}  // namespace tl::game
