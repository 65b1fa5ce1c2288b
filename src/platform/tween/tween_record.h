#pragma once
// The state of one tween or sequence in the tween system's pool, and what each kind does to its target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_targets.h"

namespace tl {

class SceneObject;

namespace tween {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

enum class TweenKind : uint8_t { Move, LocalMove, Rotate, LookAt, LocalScale, Shake, Fade, AnchorX, AnchorY, AnchorPos, Sequence };

/// One entry of a sequence: a tween slot, or a callback when `slot` is kNoSlot.
struct SequenceStep {
  uint32_t slot = kNoSlot;
  uint32_t generation = 0;
  std::function<void()> callback;
};

struct ShakeSettings {
  int vibrato = 10;
  float randomness = 90.0f;
  bool snapping = false;
  bool fadeOut = true;
};

struct TweenRecord {
  uint32_t generation = 0;
  /// The first frame that advances it: the one after the frame it was made in (or after which it was made).
  uint64_t firstFrame = 0;
  /// Tweens made before it in the runtime: tweens advance in this order, whatever slots they reuse.
  uint64_t made = 0;
  /// The sequence that plays it, or kNoSlot.
  uint32_t owner = kNoSlot;
  TweenKind kind = TweenKind::Move;
  Ease ease = kDefaultEase;
  bool live = false;
  bool started = false;
  bool speedBased = false;
  bool linked = false;

  /// Seconds since it was made (or since its turn in a sequence came), delay included.
  double elapsed = 0.0;
  float delay = 0.0f;
  /// Seconds; the speed of a speed-based tween until it starts.
  float duration = 0.0f;

  // The target: `object` for scene-object kinds, `alpha` or `rect` for interface kinds; `targetLife` watches it.
  SceneObject* object = nullptr;
  AlphaTarget* alpha = nullptr;
  AnchoredPositionTarget* rect = nullptr;
  LifeHold targetLife;
  LifeHold linkLife;

  // Start and end values. Vectors hold positions and scales (x and y an anchored position); x alone holds
  // alpha and one anchored coordinate;
  // a look-at keeps its point in toVector until it starts; a shake keeps its strength there.
  Vec3 fromVector{0.0f};
  Vec3 toVector{0.0f};
  Quat fromRotation = kIdentity;
  Quat toRotation = kIdentity;
  Vec3 up = axis::kUp;
  ShakeSettings shake;
  std::vector<Vec3> shakePath;

  std::vector<SequenceStep> steps;
  size_t cursor = 0;

  std::string id;
  std::function<void()> onComplete;
};

/// Reads the start value from the target and fixes the duration (distance / speed when speed-based).
void BeginTween(TweenRecord& tween);
/// Sets the target to the value at eased progress `eased`; exactly the end value at 1.
void ApplyTween(TweenRecord& tween, float eased);

}  // namespace tween
}  // namespace tl
