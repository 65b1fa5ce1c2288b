#pragma once
// What the bot watches while it holds: the level's moving hazards (traffic lanes, bridge decks, sliding
// holes) and where its cars would be over the next few seconds if it kept holding or let go. It holds while
// holding is safe, lets go when only letting go is, and waits for the next gap otherwise. Hazards that do
// not move (a hole, a lake) are the pairing's business, not the hold's.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tl {
class SceneObject;
}  // namespace tl

namespace tl::game {

class Bridge;
class DummyCarController;
class Hole;
class TargetCar;
class Tow;

/// A rectangle on the ground (x, z): its centre, the unit direction of its length, and half its width and
/// length.
struct GroundBox {
  Vec2 centre{0.0f};
  Vec2 along{0.0f, 1.0f};
  Vec2 half{0.5f};
};

/// Whether two rectangles overlap once each is grown by `margin` on every side.
bool Overlap(const GroundBox& a, const GroundBox& b, float margin);

class HazardWatch {
 public:
  struct Settings {
    /// How far ahead the bot looks, seconds.
    double horizon = 3.5;
    /// Extra room kept around every car, world units.
    float margin = 0.5f;
  };

  HazardWatch(SceneObject& level, const std::vector<Tow*>& tows, Settings settings);

  /// Whether the level has anything that moves and can wreck a car; without it holding is always safe.
  bool HasMovingHazards() const { return !lanes_.empty() || !movers_.empty(); }

  /// Whether the finger should be down this frame.
  bool ShouldHold() const;

 private:
  struct Mover {
    Ref<Bridge> bridge;
    /// A deck carries cars; otherwise the bridge moves a hole.
    bool deck = false;
  };
  struct Pit {
    Ref<Hole> hole;
    bool water = false;
  };

  /// Whether a car of the level would meet a hazard in the next `horizon` seconds, reeled (`hold`) or
  /// coasting.
  bool Danger(bool hold) const;
  bool DangerAt(const GroundBox& car, double t) const;
  /// Whether a deck will be under `point` (on the ground) `t` seconds from now.
  bool OnDeck(const Vec2& point, double t) const;
  /// Where the holder of `mover` is `t` seconds from now, on the ground.
  Vec2 MoverAt(const Mover& mover, double t) const;
  std::vector<GroundBox> TrafficAt(const DummyCarController& lane, double t) const;

  std::vector<Tow*> tows_;
  Settings settings_;
  std::vector<Ref<DummyCarController>> lanes_;
  std::vector<Mover> movers_;
  std::vector<Pit> pits_;
};

}  // namespace tl::game
