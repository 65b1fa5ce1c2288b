#pragma once
// The engine system that owns and advances every tween of a runtime: a pool of records reused through a
// free list, advanced once a frame in its AdvanceTweens turn. Game code uses tween.h; this header is for
// the engine and tests.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace tl {

class Runtime;

/// An engine object only so that tween handles (through Ref) notice when the system is gone with its runtime.
class TweenSystem final : public FrameSystem, public EngineObject {
 public:
  static constexpr int kFrameOrder = 300;
  explicit TweenSystem(Runtime& runtime);

  void AdvanceTweens(float deltaTime) override;

  /// Tweens and sequences playing now (a sequence counts once, not its tweens).
  size_t PlayingCount() const;
  /// Kills every playing tween and sequence whose id is `id`; returns how many.
  int KillById(std::string_view id, bool complete);

  // For the handles and factories of tween.h.
  /// Starts `record` (its kind, target and values filled in) and returns its handle.
  tween::Tween Create(tween::TweenRecord record);
  tween::Sequence CreateSequence();
  /// The live record a handle names, or nullptr.
  tween::TweenRecord* Find(uint32_t slot, uint32_t generation);
  /// Live and its target (and linked object) still there: a released target counts as none at once.
  bool IsPlaying(uint32_t slot, uint32_t generation) const;
  void Kill(uint32_t slot, uint32_t generation, bool complete);
  /// Hands tween `child` to sequence `sequence`; false when either is gone or the child has begun.
  bool Append(uint32_t sequence, uint32_t generation, uint32_t child, uint32_t childGeneration);
  void AppendCallback(uint32_t sequence, uint32_t generation, std::function<void()> callback);

 private:
  enum class Outcome { Running, Finished, Stopped };
  struct Progress {
    Outcome outcome;
    double leftover;  // time past the end, for Finished
  };

  uint32_t Allocate();
  void Release(uint32_t slot);
  /// Releases a tween and everything its sequence still holds, running no callback.
  void Discard(uint32_t slot);
  bool TargetsAlive(const tween::TweenRecord& record) const;
  bool IsLive(uint32_t slot, uint32_t generation) const;

  Progress Advance(uint32_t slot, double deltaTime);
  Progress AdvanceSequence(uint32_t slot, double deltaTime);
  /// Releases a finished tween, then runs its callback.
  void Finish(uint32_t slot);
  /// Sets a tween (and every remaining step of a sequence) to its end and runs the callbacks in order.
  /// False when a dead target stopped it silently instead.
  bool Complete(uint32_t slot);

  std::vector<tween::TweenRecord> records_;
  std::vector<uint32_t> free_;
  uint64_t made_ = 0;
  struct Due {
    uint64_t made;
    uint32_t slot;
    uint32_t generation;
  };
  std::vector<Due> due_;  // this frame's tweens in the order they were made; kept to reuse its storage
  Runtime& runtime_;
};

}  // namespace tl
