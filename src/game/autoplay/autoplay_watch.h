#pragma once
// What the bot watches while it holds: the level's moving hazards (traffic lanes, bridge decks, sliding
// holes) and where its cars would be over the next few seconds if it kept holding or let go. It holds while
// holding is safe, lets go when only letting go is, and waits for the next gap otherwise. Hazards that do
// not move (a hole, a lake) are the pairing's business, not the hold's.
#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "game/hazards/dummy_car.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tl {
class SceneObject;
}  // namespace tl

namespace tl::game {

class Bridge;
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

/// A straight piece of a path on the ground: where it starts, its unit direction and its length.
struct PathPiece {
  Vec2 start{0.0f};
  Vec2 along{0.0f};
  float length = 0.0f;
};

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
  /// Whether a bridge slides a hole about: one hold reels every car towards it at once.
  bool HasSlidingHoles() const {
    return std::any_of(movers_.begin(), movers_.end(), [](const Mover& mover) { return !mover.deck; });
  }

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

  /// The hazards as they stand this frame, read once for every look ahead of one decision.
  struct Present {
    struct Car {
      const DummyCar* car = nullptr;
      GroundBox box;
      Vec3 position{0.0f};
    };
    struct Lane {
      DummyCarController::Outlook outlook;
      Vec2 along{1.0f, 0.0f};
      /// The size assumed for a car not spawned yet: the largest of the lane's cars.
      Vec2 half{0.0f};
      std::vector<Car> cars;
      /// For each car of `outlook`, the index of the one of `cars` it is; past their end when its box is
      /// not known.
      std::vector<size_t> seen;
      /// The ground velocity of each car of `outlook` (0 for one that stays), and of those still to come
      /// last while it spawns, units a second; NaN for one that might drive backwards.
      std::vector<Vec2> velocities;
      /// The box of a car showing up now, while it spawns.
      std::optional<GroundBox> entry;
    };
    /// A box on the ground that the holders of `movers` carry along (a moving hole, a deck).
    struct Carried {
      GroundBox box;
      Vec2 now{0.0f};
      std::vector<const Mover*> movers;
      bool water = false;
    };
    /// A car on a rope: its box now, its speed and the ground path the rope reels it along, in pieces.
    struct Towed {
      const Tow* tow = nullptr;
      const TargetCar* car = nullptr;
      GroundBox body;
      float speed = 0.0f;
      std::vector<PathPiece> pieces;
    };
    std::vector<Lane> lanes;
    std::vector<Carried> pits;
    std::vector<Carried> decks;
    std::vector<Towed> towed;
  };
  /// Reads the hazards into `present_`, reusing what it holds from the decision before.
  const Present& ReadPresent() const;
  /// `tow`'s car as it stands into `towed`, if it is on the rope and can still be wrecked.
  static bool ReadTowed(const Tow& tow, Present::Towed& towed);

  /// Whether a car of the level would meet a hazard in the next `horizon` seconds, reeled (`hold`) or
  /// coasting.
  bool Danger(const Present& present, bool hold) const;
  /// How far apart a lane's boxes and a towed car were on the car's two sides (axes of the overlap test)
  /// at the look the lane was last tested. Until the car leaves its piece of path, it moves only along it,
  /// no farther than it travels; each box drives on at its own velocity (one showing up does so from the
  /// entry), so a gap shrinks no faster than the box heads for the car's side of it, and not at all while
  /// the box drives away. While every box stays apart on one of the axes, the lane need not be tested.
  struct Clearance {
    /// Whether the lane was tested on this piece.
    bool tested = false;
    size_t piece = 0;
    float distance = 0.0f;
    double t = 0.0;
    /// How fast any of the lane's boxes can close in along and across the car on the piece, units a second.
    float closingAlong = 0.0f;
    float closingAcross = 0.0f;
    /// How far the car reaches along and across the piece, with both margins.
    float reachAlong = 0.0f;
    float reachAcross = 0.0f;
    /// The size of the coordinates then, for rounding.
    float size = 0.0f;
    /// For each box (and the entry), how far apart it was along and across the car beyond both reaches,
    /// and how fast it closes in on each (NaN when not known); and the least gap on each axis.
    struct Gap {
      float along = 0.0f;
      float across = 0.0f;
      float closingAlong = 0.0f;
      float closingAcross = 0.0f;
    };
    std::vector<Gap> gaps;
    float nearestAlong = 0.0f;
    float nearestAcross = 0.0f;
  };
  /// Whether `car` meets a moving hole or water off the decks `t` seconds from now.
  bool PitDanger(const Present& present, const GroundBox& car, double t) const;
  /// Whether lane number `lane` need not be tested for `car` (see Clearance).
  bool StillClear(const Clearance& clear, size_t piece, float distance, double t) const;
  /// Tests lane number `lane` for `car`: whether a box overlaps it, and otherwise `clear` brought up to date.
  bool LaneDanger(const Present& present, size_t lane, const GroundBox& car, size_t piece, float distance,
                  size_t look, double t, Clearance& clear) const;
  /// Whether a deck will be under `point` (on the ground) `t` seconds from now.
  bool OnDeck(const Present& present, const Vec2& point, double t) const;
  /// Where the holder of `mover` is `t` seconds from now, on the ground.
  Vec2 MoverAt(const Mover& mover, double t) const;
  /// `carried`'s box `t` seconds from now.
  GroundBox CarriedAt(const Present::Carried& carried, double t) const;
  /// A traffic car's box at a look ahead, and how far it reaches with both margins (see Overlap).
  struct Traffic {
    GroundBox box;
    float reach = 0.0f;
    /// Its index in its lane's `velocities`.
    size_t car = 0;
  };
  static void AddTrafficAt(const Present::Lane& lane, double t, float margin, std::vector<Traffic>& boxes);
  /// Lane number `lane`'s traffic at look ahead number `look`, `t` seconds from now: the same for every car
  /// and both ways of driving, worked out once a decision, when first asked for.
  std::span<const Traffic> TrafficAt(const Present& present, size_t look, size_t lane, double t) const;

  std::vector<Tow*> tows_;
  Settings settings_;
  std::vector<Ref<DummyCarController>> lanes_;
  std::vector<Mover> movers_;
  std::vector<Pit> pits_;
  mutable Present present_;
  // The traffic of this decision's looks so far: that of look i and lane k is traffic_[begin, end) for
  // trafficRanges_[i * lanes + k]; begin is kUnread until it is worked out.
  static constexpr size_t kUnread = ~size_t{0};
  mutable std::vector<Traffic> traffic_;
  mutable std::vector<std::pair<size_t, size_t>> trafficRanges_;
  // The lanes' clearances of the towed car being looked at, one for each lane.
  mutable std::vector<Clearance> clearances_;
};

}  // namespace tl::game
