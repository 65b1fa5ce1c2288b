/*
 * Reads start values from the target when a tween starts and writes interpolated values back on
 * each step. BeginTween has to run before the first ApplyTween, because it fills in the start
 * value, a look-at's final rotation, the shake path and a duration in seconds. The kinds share the
 * vector fields, so both switches must agree on what each kind keeps there.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_record.h"

namespace tl::tween {

namespace {

// Left unclamped so that a curve past 1 carries on beyond the end: from 0 to 100 at 1.1 gives 110.
float Mix(float from, float to, float t) { return from + (to - from) * t; }

Vec3 Round(const Vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

void BeginTween(TweenRecord& t) {
  // Null for interface kinds; only the scene-object cases below use it.
  Transform* transform = t.object ? &t.object->GetTransform() : nullptr;
  const bool bySpeed = t.speedBased && t.kind != TweenKind::Shake;
  if (!bySpeed) t.duration = std::max(0.0f, t.duration);  // also turns NaN into 0
  float distance = 0.0f;
  switch (t.kind) {
    case TweenKind::Move:
      t.fromVector = transform->Position();
      distance = Distance(t.fromVector, t.toVector);
      break;
    case TweenKind::LocalMove:
      t.fromVector = transform->LocalPosition();
      distance = Distance(t.fromVector, t.toVector);
      break;
    case TweenKind::Rotate:
      t.fromRotation = transform->Rotation();
      distance = AngleBetween(t.fromRotation, t.toRotation);
      break;
    case TweenKind::LookAt: {
      t.fromRotation = transform->Rotation();
      const Vec3 direction = t.toVector - transform->Position();
      // An object standing on the point has no direction to turn to, so it keeps its rotation
      // instead of passing a near-zero vector to LookRotation.
      t.toRotation = Length(direction) < 1e-6f ? t.fromRotation : LookRotation(direction, t.up);
      distance = AngleBetween(t.fromRotation, t.toRotation);
      break;
    }
    case TweenKind::LocalScale:
      t.fromVector = transform->LocalScale();
      distance = Distance(t.fromVector, t.toVector);
      break;
    case TweenKind::Shake:
      t.fromVector = transform->LocalPosition();
      // A shake is never timed by speed, so duration is already in seconds and not negative when
      // it sets the number of slices.
      t.shakePath = MakeShakePath(t.duration, t.toVector, t.shake.vibrato, t.shake.randomness, t.shake.fadeOut);
      break;
    case TweenKind::Fade:
      t.fromVector.x = t.alpha->Alpha();
      distance = std::abs(t.toVector.x - t.fromVector.x);
      break;
    case TweenKind::AnchorX:
      t.fromVector.x = t.rect->AnchoredPosition().x;
      distance = std::abs(t.toVector.x - t.fromVector.x);
      break;
    case TweenKind::AnchorY:
      // The y coordinate is kept in fromVector.x, matching toVector.x, so AnchorX and AnchorY can
      // share one case in ApplyTween.
      t.fromVector.x = t.rect->AnchoredPosition().y;
      distance = std::abs(t.toVector.x - t.fromVector.x);
      break;
    case TweenKind::AnchorPos:
      t.fromVector = Vec3(t.rect->AnchoredPosition(), 0.0f);
      distance = Distance(t.fromVector, t.toVector);
      break;
    case TweenKind::Sequence: break;
  }
  if (bySpeed) {
    // Until now duration has held the speed: a distance of 6 at speed 4 gives 1.5 s. The negated
    // test below also catches NaN.
    const float speed = t.duration;
    if (!(speed > 0.0f)) log::Error("A speed-based tween needs a positive speed; it ends at once.");
    t.duration = speed > 0.0f ? distance / speed : 0.0f;
  }
  t.started = true;
}

void ApplyTween(TweenRecord& t, float eased) {
  // The system passes exactly 1 at the end; the stored end value is then used as it is, free of
  // interpolation rounding.
  const bool end = eased == 1.0f;
  switch (t.kind) {
    case TweenKind::Move:
      t.object->GetTransform().SetPosition(end ? t.toVector : Lerp(t.fromVector, t.toVector, eased));
      break;
    case TweenKind::LocalMove:
      t.object->GetTransform().SetLocalPosition(end ? t.toVector : Lerp(t.fromVector, t.toVector, eased));
      break;
    case TweenKind::Rotate:
    case TweenKind::LookAt:
      t.object->GetTransform().SetRotation(end ? t.toRotation : Slerp(t.fromRotation, t.toRotation, eased));
      break;
    case TweenKind::LocalScale:
      t.object->GetTransform().SetLocalScale(end ? t.toVector : Lerp(t.fromVector, t.toVector, eased));
      break;
    case TweenKind::Shake: {
      // The end is the rest position itself, snapped or not, so the shake returns exactly where it began.
      const Vec3 shaken = t.fromVector + SampleShakePath(t.shakePath, eased);
      t.object->GetTransform().SetLocalPosition(end ? t.fromVector : t.shake.snapping ? Round(shaken) : shaken);
      break;
    }
    case TweenKind::Fade: t.alpha->SetAlpha(end ? t.toVector.x : Mix(t.fromVector.x, t.toVector.x, eased)); break;
    case TweenKind::AnchorX:
    case TweenKind::AnchorY: {
      // Read afresh on each step so the other coordinate keeps whatever a tween on that axis, or
      // other code, has set since.
      Vec2 position = t.rect->AnchoredPosition();
      float& moved = t.kind == TweenKind::AnchorX ? position.x : position.y;
      moved = end ? t.toVector.x : Mix(t.fromVector.x, t.toVector.x, eased);
      t.rect->SetAnchoredPosition(position);
      break;
    }
    case TweenKind::AnchorPos: {
      const Vec3 position = end ? t.toVector : Lerp(t.fromVector, t.toVector, eased);
      t.rect->SetAnchoredPosition({position.x, position.y});
      break;
    }
    case TweenKind::Sequence: break;
  }
}

}  // namespace tl::tween
