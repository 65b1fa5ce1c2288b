/*
 * Fills tween records and hands them to the runtime's TweenSystem, which stores and advances them;
 * the caller gets back only a slot and a generation. The factories store the end value, while the
 * start value is read later, when BeginTween runs. Handle methods look the record up again on each
 * call, so a setter on a finished or killed tween changes nothing and still returns the handle for
 * chaining.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/tween/tween_system.h"

namespace tl::tween {

// --- Handles --------------------------------------------------------------------------------------

template <class Self>
Handle<Self>::Handle(TweenSystem& system, uint32_t slot, uint32_t generation)
    : system_(&system), slot_(slot), generation_(generation) {}

// The generation check keeps an old handle from reaching a newer tween that reuses its slot. Look
// the record up again after anything that may create or end a tween, as the pool may have grown or
// the slot been reused.
template <class Self>
TweenRecord* Handle<Self>::Record() const {
  TweenSystem* system = system_.Get();
  return system ? system->Find(slot_, generation_) : nullptr;
}

template <class Self>
Self& Handle<Self>::SetDelay(float seconds) {
  // A negative delay counts as none, and so does NaN, because std::max returns its first argument
  // when the comparison fails.
  if (TweenRecord* record = Record()) record->delay = std::max(0.0f, seconds);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetId(std::string id) {
  if (TweenRecord* record = Record()) record->id = std::move(id);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetLink(const EngineObject& owner) {
  if (TweenRecord* record = Record()) {
    record->linkLife = LifeHold(owner.LifeBlock());
    // Kept apart from linkLife so the system can tell a tween that was never linked from one whose
    // owner is gone.
    record->linked = true;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
bool Handle<Self>::IsPlaying() const {
  const TweenSystem* system = system_.Get();
  return system && system->IsPlaying(slot_, generation_);
}

template <class Self>
void Handle<Self>::Kill(bool complete) {
  if (TweenSystem* system = system_.Get()) system->Kill(slot_, generation_, complete);
}

// The handle templates are defined in this source file, so other files can link to their methods
// only for the two types instantiated here.
template class Handle<Tween>;
template class Handle<Sequence>;

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = Record()) record->ease = ease;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  // BeginTween reads the flag once to turn a speed into seconds, so a change after the start is
  // ignored.
  if (TweenRecord* record = Record(); record && !record->started) record->speedBased = speedBased;
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  TweenSystem* system = system_.Get();
  // Slots only mean something within one system's pool, so the systems are compared before the
  // child's slot is passed on.
  if (!system || tween.system_.Get() != system ||
      !system->Append(slot_, generation_, tween.slot_, tween.generation_))
    log::Error("Only a tween that has not started yet can be appended to a playing sequence of the same runtime.");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenSystem* system = system_.Get()) system->AppendCallback(slot_, generation_, std::move(callback));
  return *this;
}

// --- Factories ------------------------------------------------------------------------------------

namespace {

TweenRecord ObjectRecord(SceneObject& target, TweenKind kind, float duration) {
  TweenRecord record;
  record.kind = kind;
  // The raw pointer does not keep the target alive; targetLife lets the system stop the tween
  // before the pointer is used again.
  record.object = &target;
  record.targetLife = LifeHold(target.LifeBlock());
  record.duration = duration;
  return record;
}

Tween StartOn(SceneObject& target, TweenRecord record) {
  return target.GetRuntime().System<TweenSystem>().Create(std::move(record));
}

/// Interface targets are components: the tween watches that component and runs in its runtime.
template <class Target>
Tween StartOnWidget(Target& target, TweenRecord record) {
  const auto* component = dynamic_cast<const Component*>(&target);
  record.targetLife = LifeHold(component ? component->LifeBlock() : nullptr);
  Runtime* runtime = component ? &component->GetRuntime() : Runtime::Current();
  // The empty handle can still be chained: its setters find no record and change nothing.
  if (!runtime) return {};
  return runtime->System<TweenSystem>().Create(std::move(record));
}

TweenRecord WidgetRecord(TweenKind kind, float to, float duration) {
  TweenRecord record;
  record.kind = kind;
  // A single end value goes in x even for the anchored y, since BeginTween and ApplyTween read it
  // from there.
  record.toVector.x = to;
  record.duration = duration;
  return record;
}

}  // namespace

Tween Move(SceneObject& target, Vec3 position, float duration) {
  TweenRecord record = ObjectRecord(target, TweenKind::Move, duration);
  record.toVector = position;
  return StartOn(target, std::move(record));
}

Tween LocalMove(SceneObject& target, Vec3 position, float duration) {
  TweenRecord record = ObjectRecord(target, TweenKind::LocalMove, duration);
  record.toVector = position;
  return StartOn(target, std::move(record));
}

Tween Rotate(SceneObject& target, Vec3 degrees, float duration) {
  TweenRecord record = ObjectRecord(target, TweenKind::Rotate, duration);
  // A rotation holds an orientation, not a count of turns: 370 degrees about one axis ends where
  // 10 degrees would.
  record.toRotation = FromEuler(degrees);
  return StartOn(target, std::move(record));
}

Tween LookAt(SceneObject& target, Vec3 point, Vec3 up, float duration) {
  TweenRecord record = ObjectRecord(target, TweenKind::LookAt, duration);
  record.toVector = point;
  record.up = up;
  return StartOn(target, std::move(record));
}

Tween LocalScale(SceneObject& target, Vec3 scale, float duration) {
  TweenRecord record = ObjectRecord(target, TweenKind::LocalScale, duration);
  record.toVector = scale;
  return StartOn(target, std::move(record));
}

Tween ShakePosition(SceneObject& target, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  TweenRecord record = ObjectRecord(target, TweenKind::Shake, duration);
  // This is the size of the swings, not a place to end at: ApplyTween returns a shake to
  // fromVector.
  record.toVector = strength;
  record.shake = ShakeSettings{vibrato, randomness, snapping, fadeOut};
  return StartOn(target, std::move(record));
}

Tween Fade(AlphaTarget& target, float alpha, float duration) {
  TweenRecord record = WidgetRecord(TweenKind::Fade, alpha, duration);
  record.alpha = &target;
  return StartOnWidget(target, std::move(record));
}

Tween AnchorPosX(AnchoredPositionTarget& target, float x, float duration) {
  TweenRecord record = WidgetRecord(TweenKind::AnchorX, x, duration);
  record.rect = &target;
  return StartOnWidget(target, std::move(record));
}

Tween AnchorPosY(AnchoredPositionTarget& target, float y, float duration) {
  TweenRecord record = WidgetRecord(TweenKind::AnchorY, y, duration);
  record.rect = &target;
  return StartOnWidget(target, std::move(record));
}

Tween AnchorPos(AnchoredPositionTarget& target, Vec2 position, float duration) {
  TweenRecord record = WidgetRecord(TweenKind::AnchorPos, position.x, duration);
  // Here y is a real second coordinate, unlike in AnchorPosY, which keeps its target in x.
  record.toVector.y = position.y;
  record.rect = &target;
  return StartOnWidget(target, std::move(record));
}

Sequence MakeSequence() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    log::Error("A tween sequence needs a running runtime.");
    return {};
  }
  return runtime->System<TweenSystem>().CreateSequence();
}

int Kill(std::string_view id, bool complete) {
  Runtime* runtime = Runtime::Current();
  // A runtime without a tween system has nothing to kill, so the result is then 0.
  TweenSystem* system = runtime ? runtime->FindSystem<TweenSystem>() : nullptr;
  return system ? system->KillById(id, complete) : 0;
}

}  // namespace tl::tween
