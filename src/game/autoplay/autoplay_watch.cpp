#include "game/autoplay/autoplay_watch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "game/hazards/bridge.h"
#include "game/hazards/dummy_car.h"
#include "game/hazards/ground_with_holes.h"
#include "game/towing/anchor.h"
#include "game/towing/i_rope.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/core/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace tl::game {

namespace {

/// Seconds between two looks into the future.
constexpr double kLookStep = 0.05;
/// Half width and half length assumed for a traffic car that has not been spawned yet.
constexpr Vec2 kUnseenTrafficHalf{0.9f, 1.9f};
/// How far inside a deck's sides a car's middle must stay to count as carried.
constexpr float kDeckInset = 0.3f;
/// Room for rounding kept between boxes known to be apart: world units, and a part of the coordinates' size
/// (far more than the float error of the tests it skips).
constexpr float kRoundingRoom = 1e-3f;
constexpr float kRoundingPart = 1e-4f;

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

/// Element `i` of `items`, added when `items` ends before it: one kept from an earlier read, to be filled
/// over again.
template <class T>
T& Reused(std::vector<T>& items, size_t i) {
  if (i == items.size()) items.emplace_back();
  return items[i];
}

Vec2 Direction(const Vec2& v, const Vec2& fallback) {
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : fallback;
}

Vec2 Across(const Vec2& along) { return {along.y, -along.x}; }

float Size(const Vec2& v) { return std::abs(v.x) + std::abs(v.y); }

/// The larger (smaller) of the two; NaN when either is.
float Larger(float a, float b) { return std::isnan(a) || std::isnan(b) ? std::numeric_limits<float>::quiet_NaN() : std::max(a, b); }
float Smaller(float a, float b) { return std::isnan(a) || std::isnan(b) ? std::numeric_limits<float>::quiet_NaN() : std::min(a, b); }

/// How fast a box `side` from a car on an axis, moving at `speed` along it, comes nearer the car: 0 while it
/// moves away; NaN when `speed` is not finite.
float Closing(float side, float speed) {
  if (!std::isfinite(speed)) return std::numeric_limits<float>::quiet_NaN();
  if (side > 0.0f) return Larger(0.0f, -speed);
  if (side < 0.0f) return Larger(0.0f, speed);
  return std::abs(speed);
}

/// How far `box` reaches from its centre along the unit `axis`.
inline float ReachOn(const GroundBox& box, const Vec2& axis) {
  return box.half.y * std::abs(glm::dot(box.along, axis)) + box.half.x * std::abs(glm::dot(Across(box.along), axis));
}

/// The ground rectangle of the first box collider on `object` that is (or is not) a trigger.
std::optional<GroundBox> BoxOf(const SceneObject& object, bool trigger) {
  const BoxCollider* box =
      object.FindComponent<BoxCollider>([trigger](const BoxCollider& box) { return box.IsTrigger() == trigger; });
  if (!box) return std::nullopt;
  const ColliderShape shape = box->Shape();
  const Transform& t = object.GetTransform();
  const Vec3 scale = glm::abs(t.LossyScale());
  GroundBox result;
  result.centre = Flat(t.TransformPoint(shape.center));
  result.along = Direction(Flat(t.TransformDirection({0, 0, 1})), {0, 1});
  result.half = Vec2(shape.size.x * scale.x, shape.size.z * scale.z) * 0.5f;
  return result;
}

/// Whether `point` lies inside `box` with `inset` taken off its sides (x) and its ends (y).
bool Inside(const Vec2& point, const GroundBox& box, Vec2 inset = Vec2(0.0f)) {
  const Vec2 d = point - box.centre;
  return std::abs(glm::dot(d, Across(box.along))) <= box.half.x - inset.x &&
         std::abs(glm::dot(d, box.along)) <= box.half.y - inset.y;
}

/// Distance covered from speed `speed`, changing by `rate` a second squared towards `limit`: what does not
/// change with the time worked out once.
class Travel {
 public:
  Travel(float speed, float rate, float limit)
      : speed_(speed), rate_(rate), limit_(limit), halfRate_(0.5f * rate),
        reach_(rate == 0.0f ? 0.0f : std::max((limit - speed) / rate, 0.0f)),
        atReach_(speed * reach_ + halfRate_ * reach_ * reach_) {}

  /// In `t` seconds.
  float At(double t) const {
    const float time = static_cast<float>(t);
    if (rate_ == 0.0f) return speed_ * time;
    if (time <= reach_) return speed_ * time + halfRate_ * time * time;
    return atReach_ + limit_ * (time - reach_);
  }

 private:
  float speed_;
  float rate_;
  float limit_;
  float halfRate_;
  /// Seconds until the speed reaches `limit`, and the distance by then.
  float reach_;
  float atReach_;
};

/// Where on a car's predicted path `pieces` it is after `distance` along them: the number of its piece (0
/// with none) and the distance along that one (past its end on the last).
struct OnPath {
  size_t piece = 0;
  float along = 0.0f;
};
OnPath AlongPath(const std::vector<PathPiece>& pieces, float distance) {
  for (size_t on = 0; on + 1 < pieces.size(); ++on) {
    if (distance <= pieces[on].length) return {on, distance};
    distance -= pieces[on].length;
  }
  return {pieces.empty() ? 0 : pieces.size() - 1, distance};
}

/// `car` moved to `on` its path, facing along its piece; as it is with no pieces.
GroundBox PlacedOn(const std::vector<PathPiece>& pieces, const OnPath& on, GroundBox car) {
  if (pieces.empty()) return car;
  const PathPiece& piece = pieces[on.piece];
  car.along = piece.along;
  car.centre = piece.start + piece.along * std::min(on.along, piece.length);
  return car;
}

/// How far `box` reaches from its centre along any axis, with both margins: Overlap's first test.
inline float ReachOf(const GroundBox& box, float margin) {
  return std::abs(box.half.x) + std::abs(box.half.y) + 2.0f * std::abs(margin);
}

/// Whether boxes `a` and `b` (reaching `bReach`) are too far apart to pass the test on a's two axes (with
/// room for rounding): most pairs are, and end here.
inline bool FarApart(const GroundBox& a, const GroundBox& b, float bReach) {
  const Vec2 d = b.centre - a.centre;
  const float alongReach = std::abs(a.half.y) + bReach;
  const float acrossReach = std::abs(a.half.x) + bReach;
  return glm::dot(d, d) > (alongReach * alongReach + acrossReach * acrossReach) * 1.01f + 1e-3f;
}

/// Overlap past its first test.
inline bool OverlapOnEveryAxis(const GroundBox& a, const GroundBox& b, float margin) {
  const Vec2 d = b.centre - a.centre;
  const Vec2 axes[] = {a.along, Across(a.along), b.along, Across(b.along)};
  for (const Vec2& axis : axes)
    if (std::abs(glm::dot(d, axis)) > ReachOn(a, axis) + ReachOn(b, axis) + 2.0f * margin) return false;
  return true;
}

}  // namespace

bool Overlap(const GroundBox& a, const GroundBox& b, float margin) {
  return !FarApart(a, b, ReachOf(b, margin)) && OverlapOnEveryAxis(a, b, margin);
}

HazardWatch::HazardWatch(SceneObject& level, const std::vector<Tow*>& tows, Settings settings)
    : tows_(tows), settings_(settings) {
  for (DummyCarController* lane : level.GetComponentsInChildren<DummyCarController>()) lanes_.emplace_back(lane);
  const int waterLayer = level.GetRuntime().Layers().NameToLayer("Water");
  std::vector<SceneObject*> moved;
  bool decks = false;
  for (Bridge* bridge : level.GetComponentsInChildren<Bridge>()) {
    if (!bridge->_meshHolder) continue;
    const bool deck = !bridge->_meshHolder->GetComponent<Hole>();
    movers_.push_back(Mover{bridge, deck});
    moved.push_back(bridge->_meshHolder.Get());
    decks = decks || deck;
  }
  for (Hole* hole : level.GetComponentsInChildren<Hole>()) {
    const bool water = hole->Object().Layer() == waterLayer;
    const bool moving = std::find(moved.begin(), moved.end(), &hole->Object()) != moved.end();
    // A still hole cannot be timed around, and still water only matters where a deck may carry the car.
    if (moving || (water && decks)) pits_.push_back(Pit{hole, water});
  }
}

bool HazardWatch::ShouldHold() const {
  if (!HasMovingHazards()) return true;
  // Reeling on would meet a hazard: let go (or wait) if coasting is safe; if it is not either, push through.
  const Present& present = ReadPresent();
  traffic_.clear();
  trafficRanges_.clear();
  return !Danger(present, true) || Danger(present, false);
}

const HazardWatch::Present& HazardWatch::ReadPresent() const {
  Present& present = present_;
  size_t lanes = 0;
  for (const Ref<DummyCarController>& lane : lanes_) {
    if (!lane || !lane->_startPoint || !lane->_endPoint) continue;
    Present::Lane& read = Reused(present.lanes, lanes++);
    read.cars.clear();
    read.seen.clear();
    read.velocities.clear();
    read.entry.reset();
    read.outlook = lane->OutlookNow();
    read.along = Direction(Flat(lane->_endPoint->GetTransform().Position() - lane->_startPoint->GetTransform().Position()), {1, 0});
    read.half = kUnseenTrafficHalf;
    for (const Ref<DummyCar>& car : lane->_dummyCars) {
      if (!car) continue;
      const std::optional<GroundBox> box = BoxOf(car->Object(), false);
      if (!box) continue;
      read.half = glm::max(read.half, box->half);
      read.cars.push_back({car.Get(), *box, car->GetTransform().Position()});
    }
    // A car drives straight from where it is to its end, as DummyCar::PositionAt has it.
    const auto velocity = [](float speed, const Vec3& from, const Vec3& to, float length) {
      if (!(speed >= 0.0f)) return Vec2(std::numeric_limits<float>::quiet_NaN());
      return length > 1e-6f ? Flat(to - from) * (speed / length) : Vec2(0.0f);
    };
    for (const auto& [car, course] : read.outlook.cars) {
      const auto known = std::find_if(read.cars.begin(), read.cars.end(),
                                      [&](const Present::Car& seen) { return car == seen.car; });
      read.seen.push_back(static_cast<size_t>(known - read.cars.begin()));
      read.velocities.push_back(course.driving ? velocity(course.speed, course.now, course.end, course.left) : Vec2(0.0f));
    }
    const DummyCarController::Outlook& outlook = read.outlook;
    if (outlook.spawning) {
      read.entry = GroundBox{Flat(outlook.start), read.along, read.half};
      read.velocities.push_back(velocity(outlook.speed, outlook.start, outlook.end, outlook.length));
    }
  }
  present.lanes.resize(lanes);
  size_t pits = 0;
  for (const Pit& pit : pits_) {
    if (!pit.hole) continue;
    const std::optional<GroundBox> area = BoxOf(pit.hole->Object(), true);
    if (!area) continue;
    Present::Carried& read = Reused(present.pits, pits++);
    read.box = *area;
    read.now = Flat(pit.hole->GetTransform().Position());
    read.movers.clear();
    for (const Mover& mover : movers_)
      if (mover.bridge && mover.bridge->_meshHolder == &pit.hole->Object()) read.movers.push_back(&mover);
    read.water = pit.water;
  }
  present.pits.resize(pits);
  size_t decks = 0;
  for (const Mover& mover : movers_) {
    if (!mover.deck || !mover.bridge || !mover.bridge->_meshHolder) continue;
    const SceneObject& holder = *mover.bridge->_meshHolder;
    const std::optional<GroundBox> deck = BoxOf(holder, false);
    if (!deck) continue;
    Present::Carried& read = Reused(present.decks, decks++);
    read.box = *deck;
    read.now = Flat(holder.GetTransform().Position());
    read.movers.assign(1, &mover);
    read.water = false;
  }
  present.decks.resize(decks);
  size_t towed = 0;
  for (const Tow* tow : tows_)
    if (ReadTowed(*tow, Reused(present.towed, towed))) ++towed;
  present.towed.resize(towed);
  return present;
}

bool HazardWatch::ReadTowed(const Tow& tow, Present::Towed& towed) {
  const tl::game::Anchor* hook = tow.Anchor();
  TargetCar* car = hook ? hook->AttachedCar() : nullptr;
  if (!car || !hook->IsAttached() || car->Broken() || car->ArivedToTow()) return false;
  const std::optional<GroundBox> body = BoxOf(car->Object(), false);
  if (!body) return false;
  towed.pieces.clear();
  towed.tow = &tow;
  towed.car = car;
  towed.body = *body;
  const Rigidbody* rigidbody = car->Object().GetComponent<Rigidbody>();
  towed.speed = rigidbody ? glm::length(Flat(rigidbody->Velocity())) : 0.0f;
  std::array<Vec2, 3> path{body->centre};
  size_t points = 1;
  if (const IRope* rope = hook->Rope()) {
    const Vec2 pivot = Flat(rope->LastCollisionPosition());
    if (glm::distance(pivot, body->centre) > 0.5f) path[points++] = pivot;
  }
  path[points++] = Flat(tow.GetTransform().Position());
  for (size_t i = 0; i + 1 < points; ++i) {
    const Vec2 piece = path[i + 1] - path[i];
    const float length = glm::length(piece);
    if (length >= 1e-4f) towed.pieces.push_back({path[i], piece / length, length});
  }
  return true;
}

Vec2 HazardWatch::MoverAt(const Mover& mover, double t) const { return Flat(mover.bridge->HolderPositionAt(t)); }

GroundBox HazardWatch::CarriedAt(const Present::Carried& carried, double t) const {
  GroundBox box = carried.box;
  for (const Mover* mover : carried.movers) box.centre += MoverAt(*mover, t) - carried.now;
  return box;
}

void HazardWatch::AddTrafficAt(const Present::Lane& lane, double t, float margin, std::vector<Traffic>& boxes) {
  DummyCarController::VisitCarsAt(lane.outlook, t, [&](const Vec3& position, size_t car) {
    const size_t seen = car < lane.seen.size() ? lane.seen[car] : lane.cars.size();
    GroundBox box{Flat(position), lane.along, lane.half};
    if (seen < lane.cars.size()) {
      box = lane.cars[seen].box;
      box.centre += Flat(position - lane.cars[seen].position);
    }
    boxes.push_back({box, ReachOf(box, margin), car});
  });
}

std::span<const HazardWatch::Traffic> HazardWatch::TrafficAt(const Present& present, size_t look, size_t lane,
                                                             double t) const {
  const size_t index = look * present.lanes.size() + lane;
  if (index >= trafficRanges_.size()) trafficRanges_.resize(index + 1, {kUnread, 0});
  std::pair<size_t, size_t>& range = trafficRanges_[index];
  if (range.first == kUnread) {
    range.first = traffic_.size();
    AddTrafficAt(present.lanes[lane], t, settings_.margin, traffic_);
    range.second = traffic_.size();
  }
  return std::span(traffic_.data() + range.first, range.second - range.first);
}

inline bool HazardWatch::StillClear(const Clearance& clear, size_t piece, float distance, double t) const {
  if (!clear.tested || clear.piece != piece) return false;
  const float seconds = static_cast<float>(t - clear.t);
  const float closingAlong = clear.closingAlong * seconds + std::abs(distance - clear.distance);
  const float closingAcross = clear.closingAcross * seconds;
  const float room = kRoundingRoom + kRoundingPart * (clear.size + closingAlong + closingAcross);
  // NaN anywhere fails every test.
  if (clear.nearestAlong > closingAlong + room || clear.nearestAcross > closingAcross + room) return true;
  for (const Clearance::Gap& gap : clear.gaps)
    if (!(gap.along > gap.closingAlong * seconds + std::abs(distance - clear.distance) + room ||
          gap.across > gap.closingAcross * seconds + room))
      return false;
  return true;
}

bool HazardWatch::LaneDanger(const Present& present, size_t lane, const GroundBox& car, size_t piece, float distance,
                             size_t look, double t, Clearance& clear) const {
  const Present::Lane& read = present.lanes[lane];
  const Vec2 along = car.along;
  const Vec2 across = Across(along);
  if (!clear.tested || clear.piece != piece) {
    clear.closingAlong = 0.0f;
    clear.closingAcross = 0.0f;
    for (const Vec2& velocity : read.velocities) {
      clear.closingAlong = Larger(clear.closingAlong, std::abs(glm::dot(velocity, along)));
      clear.closingAcross = Larger(clear.closingAcross, std::abs(glm::dot(velocity, across)));
    }
    clear.reachAlong = ReachOn(car, along) + 2.0f * settings_.margin;
    clear.reachAcross = ReachOn(car, across) + 2.0f * settings_.margin;
  }
  clear.gaps.clear();
  clear.size = Size(car.centre);
  clear.nearestAlong = std::numeric_limits<float>::infinity();
  clear.nearestAcross = clear.nearestAlong;
  // How far apart the car and `box` (driving at `velocity`) are on each axis beyond both reaches and
  // margins, and how fast that shrinks.
  const auto keep = [&](const GroundBox& box, const Vec2& velocity) {
    const Vec2 d = box.centre - car.centre;
    const float sideAlong = glm::dot(d, along);
    const float sideAcross = glm::dot(d, across);
    const float gapAlong = std::abs(sideAlong) - (clear.reachAlong + ReachOn(box, along));
    const float gapAcross = std::abs(sideAcross) - (clear.reachAcross + ReachOn(box, across));
    clear.gaps.push_back({gapAlong, gapAcross, Closing(sideAlong, glm::dot(velocity, along)),
                          Closing(sideAcross, glm::dot(velocity, across))});
    clear.nearestAlong = Smaller(clear.nearestAlong, gapAlong);
    clear.nearestAcross = Smaller(clear.nearestAcross, gapAcross);
    clear.size = Larger(clear.size, Size(box.centre));
  };
  for (const Traffic& traffic : TrafficAt(present, look, lane, t)) {
    if (!FarApart(car, traffic.box, traffic.reach) && OverlapOnEveryAxis(car, traffic.box, settings_.margin)) return true;
    keep(traffic.box, read.velocities[traffic.car]);
  }
  if (read.entry) keep(*read.entry, read.velocities.back());
  clear.tested = true;
  clear.piece = piece;
  clear.distance = distance;
  clear.t = t;
  return false;
}

bool HazardWatch::PitDanger(const Present& present, const GroundBox& car, double t) const {
  for (const Present::Carried& pit : present.pits) {
    const GroundBox area = CarriedAt(pit, t);
    if (!pit.water) {
      if (Overlap(car, area, settings_.margin)) return true;
      continue;
    }
    // Over the water the middle of the car must ride on a deck (which then carries it along).
    if (Inside(car.centre, area) && !OnDeck(present, car.centre, t)) return true;
  }
  return false;
}

bool HazardWatch::OnDeck(const Present& present, const Vec2& point, double t) const {
  for (const Present::Carried& deck : present.decks)
    if (Inside(point, CarriedAt(deck, t), Vec2(kDeckInset + 0.5f * settings_.margin, 0.0f))) return true;
  return false;
}

bool HazardWatch::Danger(const Present& present, bool hold) const {
  for (const Present::Towed& towed : present.towed) {
    const Tow& tow = *towed.tow;
    const TargetCar& car = *towed.car;
    const float top = std::min(tow._maxPullSpeed, car._maxSpeed);
    const Travel travel = hold ? Travel(std::max(towed.speed, tow.PullSpeed()), tow._acceleration, top)
                               : Travel(towed.speed, -car._deacceleration, 0.0f);
    const size_t lanes = present.lanes.size();
    clearances_.resize(lanes);
    for (Clearance& clear : clearances_) clear.tested = false;
    size_t look = 0;
    for (double t = 0.0; t <= settings_.horizon; t += kLookStep, ++look) {
      const float distance = travel.At(t);
      const OnPath on = AlongPath(towed.pieces, distance);
      // The car's box, worked out only when something is tested against it.
      std::optional<GroundBox> placed;
      const auto car = [&]() -> const GroundBox& {
        if (!placed) placed = PlacedOn(towed.pieces, on, towed.body);
        return *placed;
      };
      for (size_t lane = 0; lane < lanes; ++lane) {
        Clearance& clear = clearances_[lane];
        if (!StillClear(clear, on.piece, distance, t) && LaneDanger(present, lane, car(), on.piece, distance, look, t, clear))
          return true;
      }
      if (!present.pits.empty() && PitDanger(present, car(), t)) return true;
    }
  }
  return false;
}

}  // namespace tl::game
