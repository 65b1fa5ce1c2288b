#pragma once
// The geometry of a wrapping rope: straight pieces from a front end through wrap points to a back end. When a
// piece starts to pass through something solid the rope wraps there (a new point where the moving piece
// first touched it); when the rope swings back past straight at a wrap point, the point unwraps. Pure
// geometry over a ray-cast interface; the wrapping rope component feeds it the physics world.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace tl {
class Collider;
}

namespace tl::rope {

struct WrapHit {
  Vec3 point{0.0f};
  /// Out of the surface that was hit.
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

/// The first solid thing on the segment from `from` to `to`, if any, and the surface point of a hit thing
/// nearest to a point (ray casts that graze a round surface can report a point beside it).
class WrapRaycaster {
 public:
  virtual ~WrapRaycaster() = default;
  virtual bool Cast(const Vec3& from, const Vec3& to, WrapHit& out) const = 0;
  virtual Vec3 NearestSurface(const WrapHit& hit, const Vec3& point) const = 0;
};

struct WrapPoint {
  Vec3 position{0.0f};
  /// The turn of the rope at this point: cross(in, out) of the pieces when it wrapped. The rope unwraps once
  /// the turn points the other way.
  Vec3 axis{0.0f};
  /// What the rope wrapped around (may be gone by now; only compared, never dereferenced).
  Collider* collider = nullptr;
};

class WrapPath {
 public:
  /// How far outside a surface wrap points sit (the rope's radius plus a little).
  float clearance = 0.08f;
  /// At most this many points wrap in one update, however far the ends jumped.
  int maxWrapsPerUpdate = 8;

  /// A straight rope between the two ends, no wrap points.
  void Reset(const Vec3& front, const Vec3& back);
  /// Moves the ends: first unwraps the points the rope has swung back past, then wraps every piece that now
  /// passes through something. True when the wrap points changed.
  bool Update(const Vec3& front, const Vec3& back, const WrapRaycaster& ray);

  const std::vector<WrapPoint>& Wraps() const { return wraps_; }
  const Vec3& Front() const { return front_; }
  const Vec3& Back() const { return back_; }
  /// The point the back piece hangs from: the last wrap point, or the front end.
  const Vec3& LastPivot() const { return wraps_.empty() ? front_ : wraps_.back().position; }
  /// Front end, every wrap point, back end.
  void CollectPoints(std::vector<Vec3>& out) const;
  /// Length of the rope along its pieces.
  float PathLength() const;

 private:
  const Vec3& Pivot(size_t i) const;
  Vec3 PreviousPivot(size_t i) const;
  bool Unwrap();
  bool WrapPieces(const WrapRaycaster& ray);
  bool FindWrap(size_t piece, const WrapRaycaster& ray, WrapPoint& out) const;
  Vec3 TangentPoint(const WrapHit& hit, const Vec3& from, const Vec3& to, const WrapRaycaster& ray) const;

  Vec3 front_{0.0f};
  Vec3 back_{0.0f};
  Vec3 previousFront_{0.0f};
  Vec3 previousBack_{0.0f};
  std::vector<WrapPoint> wraps_;
};

}  // namespace tl::rope
