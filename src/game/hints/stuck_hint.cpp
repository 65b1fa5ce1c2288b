/*
 * Times how long the player reels without moving a car and shows the hint when that reaches
 * holdSeconds. OnLevelLoaded gathers the tow controller and the cars; Update then checks Reeling,
 * compares the cars with their stored positions and adds up frame time. An empty carsAtStart_
 * means that no measurement is running.
 */
#include "game/hints/stuck_hint.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "platform/core/runtime.h"

namespace tl::game {

void StuckHint::Describe(TypeBuilder<StuckHint>& type) {
  type.Field("hint", &StuckHint::hint).Required()
      .Field("holdSeconds", &StuckHint::holdSeconds).Positive()
      .Field("stillDistance", &StuckHint::stillDistance).Positive();
}

void StuckHint::Start() {
  if (LevelController* levels = LevelController::Instance()) {
    levels->onLevelLoaded.AddListener(this, &StuckHint::OnLevelLoaded);
  }
  // Also run directly, so the cars are gathered without waiting for the next load event.
  OnLevelLoaded();
}

void StuckHint::OnLevelLoaded() {
  if (hint) hint->SetActive(false);
  tows_ = GetRuntime().FindFirstObjectOfType<TowController>();
  cars_.clear();
  for (const auto& scene : GetRuntime().Scenes()) {
    scene->ForEachObject([this](SceneObject& object) {
      if (TargetCar* car = object.GetComponent<TargetCar>()) cars_.emplace_back(car);
    });
  }
  carsAtStart_.clear();
  reeledFor_ = 0.0;
}

bool StuckHint::Reeling() const {
  const GameController* game = GameController::Instance();
  // An empty tow list counts as not reeling, whatever IsAllTowsAttached reports for it.
  if (!game || !game->isGameStarted() || !tows_ || tows_->Tows().empty() || !tows_->IsAllTowsAttached()) return false;
  const std::vector<Ref<Tow>>& tows = tows_->Tows();
  return std::any_of(tows.begin(), tows.end(), [](const Ref<Tow>& tow) { return tow && tow->PullSpeed() > 0.0f; });
}

bool StuckHint::AnyCarMoved() const {
  for (size_t i = 0; i < cars_.size() && i < carsAtStart_.size(); ++i) {
    if (cars_[i] && Distance(cars_[i]->GetTransform().Position(), carsAtStart_[i]) > stillDistance) return true;
  }
  return false;
}

void StuckHint::MeasureFromHere() {
  carsAtStart_.clear();
  // A missing car still gets a placeholder, because AnyCarMoved pairs the two lists by index.
  for (const Ref<TargetCar>& car : cars_) carsAtStart_.push_back(car ? car->GetTransform().Position() : Vec3(0.0f));
  reeledFor_ = 0.0;
}

void StuckHint::Update() {
  if (!hint || hint->ActiveSelf()) return;
  if (!Reeling()) {
    // Dropping the positions makes the next reel measure from zero instead of adding to the old
    // time.
    carsAtStart_.clear();
    return;
  }
  // Positions are compared with the start of the measurement, not with the last frame, so slow
  // movement adds up: at 0.03 a frame, a car passes a stillDistance of 0.1 on the fourth frame and
  // the time restarts.
  if (carsAtStart_.empty() || AnyCarMoved()) MeasureFromHere();
  reeledFor_ += GetRuntime().DeltaTime();
  if (reeledFor_ >= holdSeconds) hint->SetActive(true);
}

}  // namespace tl::game
