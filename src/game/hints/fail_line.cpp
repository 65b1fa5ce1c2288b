/*
 * Swaps a label's text for the reason a level was lost. Start saves the designed text and
 * subscribes to the game's failure event; OnFail then walks the objects of the runtime's scenes
 * for an active car with a crash cause and picks the matching line.
 */
#include "game/hints/fail_line.h"

#include "game/flow/game_controller.h"
#include "game/towing/target_car.h"
#include "platform/core/runtime.h"
#include "platform/ui/text.h"

namespace tl::game {

void FailLine::Describe(TypeBuilder<FailLine>& type) {
  type.Field("traffic", &FailLine::traffic).Field("water", &FailLine::water).Field("hole", &FailLine::hole)
      .Field("otherCar", &FailLine::otherCar);
}

void FailLine::Start() {
  _text = Object().GetComponent<ui::Text>();
  // OnFail overwrites the label, so a later failure without a cause needs this copy to restore it.
  if (_text) _otherwise = _text->text;
  if (GameController* game = GameController::Instance()) game->onFail.AddListener(this, &FailLine::OnFail);
}

void FailLine::OnFail() {
  if (!_text) return;
  TargetCar::Crash cause = TargetCar::Crash::None;
  for (const auto& scene : GetRuntime().Scenes()) {
    scene->ForEachObject([&](SceneObject& object) {
      // The callback cannot stop the walk, so once a cause is found the remaining objects skip the
      // lookup and the first crash stands. A car without a crash leaves the search open.
      const TargetCar* car = cause == TargetCar::Crash::None ? object.GetComponent<TargetCar>() : nullptr;
      if (car && object.ActiveInHierarchy()) cause = car->CrashCause();
    });
  }
  switch (cause) {
    case TargetCar::Crash::Traffic: _text->text = traffic; break;
    case TargetCar::Crash::Water: _text->text = water; break;
    case TargetCar::Crash::Hole: _text->text = hole; break;
    case TargetCar::Crash::OtherCar: _text->text = otherCar; break;
    case TargetCar::Crash::None: _text->text = _otherwise; break;
  }
}

}  // namespace tl::game
