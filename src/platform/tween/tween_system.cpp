#include "platform/tween/tween_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/runtime.h"

namespace tl {

using tween::kNoSlot;
using tween::SequenceStep;
using tween::TweenKind;
using tween::TweenRecord;

namespace {
// Slack for comparing sums of float frame steps against durations (fifty steps of 1/50 s fall short of 1 s).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {}

// --- Pool -----------------------------------------------------------------------------------------

uint32_t TweenSystem::Allocate() {
  if (!free_.empty()) {
    const uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  records_.emplace_back();
  return static_cast<uint32_t>(records_.size() - 1);
}

void TweenSystem::Release(uint32_t slot) {
  TweenRecord& record = records_[slot];
  const uint32_t generation = record.generation + 1;  // every handle to the old tween now reads as gone
  record = TweenRecord{};
  record.generation = generation;
  free_.push_back(slot);
}

void TweenSystem::Discard(uint32_t slot) {
  TweenRecord& record = records_[slot];
  std::vector<SequenceStep> steps = std::move(record.steps);
  const size_t cursor = record.cursor;
  Release(slot);
  for (size_t i = cursor; i < steps.size(); ++i)
    if (steps[i].slot != kNoSlot && IsLive(steps[i].slot, steps[i].generation)) Discard(steps[i].slot);
}

bool TweenSystem::IsLive(uint32_t slot, uint32_t generation) const {
  return slot < records_.size() && records_[slot].live && records_[slot].generation == generation;
}

TweenRecord* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  return IsLive(slot, generation) ? &records_[slot] : nullptr;
}

bool TweenSystem::IsPlaying(uint32_t slot, uint32_t generation) const {
  return IsLive(slot, generation) && TargetsAlive(records_[slot]);
}

bool TweenSystem::TargetsAlive(const TweenRecord& record) const {
  return (record.kind == TweenKind::Sequence || record.targetLife.Alive()) && (!record.linked || record.linkLife.Alive());
}

size_t TweenSystem::PlayingCount() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) { return r.live && r.owner == kNoSlot; }));
}

// --- Making and controlling -----------------------------------------------------------------------

tween::Tween TweenSystem::Create(TweenRecord record) {
  const uint32_t slot = Allocate();
  TweenRecord& stored = records_[slot];
  const uint32_t generation = stored.generation;
  stored = std::move(record);
  stored.generation = generation;
  stored.live = true;
  stored.owner = kNoSlot;
  stored.firstFrame = runtime_.FrameCount() + 1;
  stored.made = made_++;
  return tween::Tween(*this, slot, generation);
}

tween::Sequence TweenSystem::CreateSequence() {
  TweenRecord record;
  record.kind = TweenKind::Sequence;
  const tween::Tween made = Create(std::move(record));
  return tween::Sequence(*this, made.slot_, made.generation_);
}

bool TweenSystem::Append(uint32_t sequence, uint32_t generation, uint32_t child, uint32_t childGeneration) {
  TweenRecord* owner = Find(sequence, generation);
  TweenRecord* joining = Find(child, childGeneration);
  if (!owner || !joining || owner->kind != TweenKind::Sequence || joining->kind == TweenKind::Sequence) return false;
  if (joining->owner != kNoSlot || joining->started || joining->elapsed > 0.0) return false;
  joining->owner = sequence;
  owner->steps.push_back(SequenceStep{child, childGeneration, {}});
  return true;
}

void TweenSystem::AppendCallback(uint32_t sequence, uint32_t generation, std::function<void()> callback) {
  if (TweenRecord* owner = Find(sequence, generation); owner && owner->kind == TweenKind::Sequence)
    owner->steps.push_back(SequenceStep{kNoSlot, 0, std::move(callback)});
}

void TweenSystem::Kill(uint32_t slot, uint32_t generation, bool complete) {
  const TweenRecord* record = Find(slot, generation);
  if (!record || record->owner != kNoSlot) return;
  if (complete) {
    Complete(slot);
  } else {
    Discard(slot);
  }
}

int TweenSystem::KillById(std::string_view id, bool complete) {
  // Callbacks of completed tweens may start others with the same id: those are not part of this kill.
  std::vector<std::pair<uint32_t, uint32_t>> matching;
  for (uint32_t i = 0; i < records_.size(); ++i)
    if (records_[i].live && records_[i].owner == kNoSlot && records_[i].id == id) matching.emplace_back(i, records_[i].generation);
  int killed = 0;
  for (const auto& [slot, generation] : matching) {
    if (!IsLive(slot, generation)) continue;
    Kill(slot, generation, complete);
    ++killed;
  }
  return killed;
}

// --- Advancing ------------------------------------------------------------------------------------
// No reference into records_ is held across a callback: callbacks may start tweens (growing the pool) and
// kill or complete any tween, so every slot is looked up again and checked by generation afterwards.

// In the order the tweens were made, not the order of their slots (which depends on what ended before):
// tweens on related objects, such as a car moving under a turning handle, apply in the same order whenever
// they are played.
void TweenSystem::AdvanceTweens(float deltaTime) {
  const uint64_t frame = runtime_.FrameCount();
  due_.clear();
  for (uint32_t slot = 0; slot < records_.size(); ++slot) {
    const TweenRecord& record = records_[slot];
    if (record.live && record.owner == kNoSlot && record.firstFrame <= frame)
      due_.push_back(Due{record.made, slot, record.generation});
  }
  std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) { return a.made < b.made; });
  for (const Due& due : due_) {
    // A callback of an earlier tween may have killed this one, or put it in a sequence.
    if (!IsLive(due.slot, due.generation) || records_[due.slot].owner != kNoSlot) continue;
    if (Advance(due.slot, deltaTime).outcome == Outcome::Finished) Finish(due.slot);
  }
}

TweenSystem::Progress TweenSystem::Advance(uint32_t slot, double deltaTime) {
  TweenRecord& record = records_[slot];
  if (!TargetsAlive(record)) {
    Discard(slot);
    return {Outcome::Stopped, 0.0};
  }
  if (record.kind == TweenKind::Sequence) return AdvanceSequence(slot, deltaTime);
  record.elapsed += deltaTime;
  const double position = record.elapsed - record.delay;
  if (position + kTimeEpsilon < 0.0) return {Outcome::Running, 0.0};
  if (!record.started) BeginTween(record);
  if (position + kTimeEpsilon >= record.duration) {
    ApplyTween(record, 1.0f);
    return {Outcome::Finished, std::max(0.0, position - record.duration)};
  }
  ApplyTween(record, tween::Evaluate(record.ease, static_cast<float>(position / record.duration)));
  return {Outcome::Running, 0.0};
}

TweenSystem::Progress TweenSystem::AdvanceSequence(uint32_t slot, double deltaTime) {
  const uint32_t generation = records_[slot].generation;
  double remaining = deltaTime;
  {
    TweenRecord& sequence = records_[slot];
    sequence.elapsed += deltaTime;
    const double position = sequence.elapsed - sequence.delay;
    if (position + kTimeEpsilon < 0.0) return {Outcome::Running, 0.0};
    remaining = std::clamp(position, 0.0, deltaTime);  // the part of this step past the sequence's delay
    sequence.started = true;
  }
  for (;;) {
    TweenRecord& sequence = records_[slot];
    if (sequence.cursor == sequence.steps.size()) return {Outcome::Finished, remaining};
    SequenceStep& step = sequence.steps[sequence.cursor];
    if (step.slot == kNoSlot) {
      const std::function<void()> callback = std::move(step.callback);
      ++sequence.cursor;
      if (callback) callback();
    } else {
      const uint32_t child = step.slot;
      const Progress progress = Advance(child, remaining);
      if (progress.outcome == Outcome::Running) return progress;
      if (progress.outcome == Outcome::Stopped) {
        Discard(slot);  // a tween of the sequence lost its target: the rest of the sequence goes silently too
        return progress;
      }
      ++records_[slot].cursor;
      remaining = progress.leftover;
      Finish(child);
    }
    if (!IsLive(slot, generation)) return {Outcome::Stopped, 0.0};
  }
}

void TweenSystem::Finish(uint32_t slot) {
  const std::function<void()> callback = std::move(records_[slot].onComplete);
  Release(slot);
  if (callback) callback();
}

bool TweenSystem::Complete(uint32_t slot) {
  if (!TargetsAlive(records_[slot])) {
    Discard(slot);
    return false;
  }
  const uint32_t generation = records_[slot].generation;
  if (records_[slot].kind == TweenKind::Sequence) {
    for (;;) {
      TweenRecord& sequence = records_[slot];
      if (sequence.cursor == sequence.steps.size()) break;
      SequenceStep step = std::move(sequence.steps[sequence.cursor]);
      ++sequence.cursor;
      if (step.slot == kNoSlot) {
        if (step.callback) step.callback();
      } else if (IsLive(step.slot, step.generation) && !Complete(step.slot)) {
        if (IsLive(slot, generation)) Discard(slot);
        return false;
      }
      if (!IsLive(slot, generation)) return true;  // a callback killed or completed the sequence
    }
  } else {
    TweenRecord& record = records_[slot];
    if (!record.started) BeginTween(record);
    ApplyTween(record, 1.0f);
  }
  Finish(slot);
  return true;
}

}  // namespace tl
