/*
 * Drives a WrappingRope through the rope contract. Start finds the rope and listens to its wrap
 * event, which moves the pivot that LastCollisionPosition reports. Pull and Release both turn into
 * cuts, and without a WrappingRope they do nothing.
 */
#include "game/towing/rope_for_wrap_points.h"

#include "game/towing/rope_look.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/log.h"
#include "platform/rope/wrapping_rope.h"

namespace tl::game {

void RopeForWrapPoints::Describe(TypeBuilder<RopeForWrapPoints>& type) {
  DescribeTow(type);
}

void RopeForWrapPoints::OnEnable() {
  // Looks the rope up itself because _rope is filled in only by Start.
  ShowRope(*this, Tow(), [rope = Ref<WrappingRope>(Object().GetComponent<WrappingRope>())] { return ShapeOf(rope.Get()); });
}

void RopeForWrapPoints::OnDisable() { HideRope(*this); }

void RopeForWrapPoints::Start() {
  _rope = Object().GetComponent<WrappingRope>();
  if (!_rope) {
    log::Error("The rope \"" + Object().Name() + "\" has no WrappingRope");
    return;
  }
  _rope->OnWrap.AddListener(this, &RopeForWrapPoints::OnObjectWrap);
  // Gives a pivot before the first wrap; without a front end it stays at the world origin until
  // then.
  if (SceneObject* front = _rope->FrontEnd()) lastCollisionPosition_ = front->GetTransform().Position();
}

void RopeForWrapPoints::OnObjectWrap(WrappingRope& /*sender*/, const std::vector<Vec3>& wrapPoints) {
  // An empty report keeps the previous pivot.
  if (!wrapPoints.empty()) lastCollisionPosition_ = wrapPoints.back();
}

SceneObject* RopeForWrapPoints::BackPiece() const { return _rope ? _rope->BackPiece() : nullptr; }

void RopeForWrapPoints::Pull(float amount) {
  if (amount > 0.0f && _rope) _rope->Cut(amount, WrappingRope::CutDirection::FrontToBack);
}

void RopeForWrapPoints::Release(float amount) {
  // A negative cut lengthens the rope from the same end that Pull shortens.
  if (amount > 0.0f && _rope) _rope->Cut(-amount, WrappingRope::CutDirection::FrontToBack);
}

}  // namespace tl::game
