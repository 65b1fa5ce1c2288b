#pragma once
// Tweens: positions, rotations, scales and interface values driven over game time. They advance once a frame,
// after Update, routines and delayed calls, and their completion callbacks run there.
//
//   tween::LocalScale(marker, Vec3(1.3f), 0.3f).SetEase(Ease::Linear).OnComplete([this] { Shrink(); }).SetLink(*this);
//   tween::Move(car, end, 4.0f).SetSpeedBased();  // 4 units a second: duration = distance / speed
//   tween::Sequence loading = tween::MakeSequence();
//   loading.Append(tween::LookAt(handle, carPosition, up, 1.0f).SetEase(Ease::Linear).OnComplete(...));
//   loading.Append(tween::LookAt(handle, aheadPoint, up, 1.0f).SetDelay(0.5f));
//
// - A tween reads its start value when it starts moving (after its delay), so each step of a chain or a
//   sequence starts where the one before ended. A speed-based tween fixes its duration then too.
// - A tween made during a frame first advances in the next frame: d seconds from game time T, it ends in the
//   frame that reaches T + d, with its end value set exactly.
// - A tween whose target (or linked object, see SetLink) is released stops silently and runs no callback.
// - Callbacks may start, kill and complete tweens, their own included.
// - Handles are cheap to copy; a default handle is none, and every handle reads as not playing once its
//   tween has completed or been killed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_targets.h"

namespace tl {
class SceneObject;
class TweenSystem;
}  // namespace tl

namespace tl::tween {

struct TweenRecord;

/// What every tween and sequence handle can do. Setters return the handle for chaining.
template <class Self>
class Handle {
 public:
  /// Seconds of game time to wait before starting. In a sequence the wait comes at this tween's turn.
  Self& SetDelay(float seconds);
  /// A name shared by tweens that are killed together (see tween::Kill).
  Self& SetId(std::string id);
  /// Called once when the tween completes (not when it is killed without completing).
  Self& OnComplete(std::function<void()> callback);
  /// The tween also stops silently once `owner` is released: link the component whose members the callbacks use.
  Self& SetLink(const EngineObject& owner);

  /// Started (or waiting on its delay), neither completed nor killed, and its target not yet released.
  bool IsPlaying() const;
  /// Stops the tween where it is, or with `complete` jumps to its end value and runs its callbacks.
  /// A tween appended to a sequence is controlled through the sequence; killing it alone does nothing.
  void Kill(bool complete = false);

 protected:
  Handle() = default;
  Handle(TweenSystem& system, uint32_t slot, uint32_t generation);
  /// The record this handle names while it is live, else nullptr.
  TweenRecord* Record() const;

  friend class tl::TweenSystem;
  friend class Sequence;
  Ref<TweenSystem> system_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// One value driven from its start to an end value.
class Tween : public Handle<Tween> {
 public:
  Tween() = default;
  /// The curve from start to end; out-quad unless set.
  Tween& SetEase(Ease ease);
  /// Reads the duration given at creation as a speed instead (units, degrees or alpha per second):
  /// the duration becomes distance / speed when the tween starts, so a zero distance ends at once.
  Tween& SetSpeedBased(bool speedBased = true);

 private:
  friend class tl::TweenSystem;
  using Handle::Handle;
};

/// Tweens and callbacks played one after another. A tween's own delay is a pause before its turn.
class Sequence : public Handle<Sequence> {
 public:
  Sequence() = default;
  /// Adds a tween that has not started yet; the sequence plays, kills and completes it from now on.
  Sequence& Append(const Tween& tween);
  /// Adds a call made when the sequence reaches it.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class tl::TweenSystem;
  using Handle::Handle;
};

// --- Scene objects (positions in world units, angles in degrees) --------------------------------------
/// Moves the world position to `position`.
Tween Move(SceneObject& target, Vec3 position, float duration);
Tween LocalMove(SceneObject& target, Vec3 position, float duration);
/// Turns the world rotation to the Euler angles `degrees` the shortest way.
Tween Rotate(SceneObject& target, Vec3 degrees, float duration);
/// Turns the forward axis onto the world point `point` (taken as given, the direction from where the object
/// stands when the tween starts), with +y as close to `up` as it can be; a full turn, no axis held.
Tween LookAt(SceneObject& target, Vec3 point, Vec3 up, float duration);
Tween LocalScale(SceneObject& target, Vec3 scale, float duration);
/// Shakes the local position around where it stands at the start and returns there: `vibrato` swings a
/// second, each offset within `strength` on its axis, each swing turned from the opposite of the one before
/// by up to `randomness` degrees; `snapping` rounds positions to whole units, `fadeOut` dies the swings away.
/// Not speed-based.
Tween ShakePosition(SceneObject& target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);

// --- Interface widgets (see tween_targets.h) ------------------------------------------------------------
Tween Fade(AlphaTarget& target, float alpha, float duration);
/// Moves one coordinate of the anchored position; the other is left as it is each frame.
Tween AnchorPosX(AnchoredPositionTarget& target, float x, float duration);
Tween AnchorPosY(AnchoredPositionTarget& target, float y, float duration);
/// Moves the anchored position to `position` in a straight line (speed-based: layout units a second).
Tween AnchorPos(AnchoredPositionTarget& target, Vec2 position, float duration);

// --- Sequences and control (in the current runtime) --------------------------------------------------------
Sequence MakeSequence();
/// Kills every playing tween and sequence whose id is `id` (see Handle::Kill); returns how many.
int Kill(std::string_view id, bool complete = false);

}  // namespace tl::tween
