/*
 * Runs the star row: the controller outlines the stars, then starts one routine for each star to
 * fill, and each routine waits out its own delay before popping its star. The routines start in
 * the same loop, so the delays alone set the stagger. SetStars leaves earlier fills showing;
 * ResetStars hides them.
 */
#include <algorithm>

#include "game/screens/star.h"
#include "game/screens/star_controller.h"
#include "platform/tween/tween.h"

namespace tl::game {

void Star::Describe(TypeBuilder<Star>& type) { type.Field("_fill", &Star::_fill).Field("_outline", &Star::_outline); }

void Star::SetOutline() {
  if (_outline) _outline->SetActive(true);
}

void Star::ResetStar() {
  if (_fill) _fill->SetActive(false);
  if (_outline) _outline->SetActive(false);
}

Routine Star::FillStar(float duration, float delay) {
  const Ref<Star> self = this;  // the routine runs on the controller; the star may go first
  co_await WaitSeconds{delay};
  if (!self) co_return;
  if (_fill) _fill->SetActive(true);
  GetTransform().SetLocalScale(Vec3(0.0f));
  // OutBack carries the scale a little past 1 before it settles.
  tween::LocalScale(Object(), Vec3(1.0f), duration).SetEase(tween::Ease::OutBack);
}

void StarController::Describe(TypeBuilder<StarController>& type) {
  type.Field("_stars", &StarController::_stars)
      .Field("_animationDuration", &StarController::_animationDuration)
      .Method("ResetStars", &StarController::ResetStars)
      .Method("SetStars", &StarController::SetStars, "count");
}

void StarController::SetStars(int count) {
  for (Star* star : _stars)
    if (star) star->SetOutline();
  // More stars than the row has would index past it: fill the whole row instead.
  const int filled = std::min(count, static_cast<int>(_stars.size()));
  // A count of zero or less fills nothing, leaving just the outlines. With a duration of 0.5 and a
  // count of 3 the delays are 0.5, 1.0 and 1.5 seconds, so each pop starts as the one before ends.
  // A null slot still takes up its step.
  for (int i = 0; i < filled; ++i) {
    if (Star* star = _stars[static_cast<size_t>(i)])
      StartRoutine(star->FillStar(_animationDuration, _animationDuration * static_cast<float>(i + 1)));
  }
}

void StarController::ResetStars() {
  for (Star* star : _stars)
    if (star) star->ResetStar();
}

}  // namespace tl::game
