#include "platform/rope/wrap_path.h"

#include <algorithm>
#include <cmath>

namespace tl::rope {

namespace {
constexpr int kBisections = 12;
constexpr int kTangentRefinements = 4;
// A turn smaller than this (sine of the angle between the pieces) counts as straight.
constexpr float kStraight = 1e-3f;
}  // namespace

void WrapPath::Reset(const Vec3& front, const Vec3& back) {
  front_ = previousFront_ = front;
  back_ = previousBack_ = back;
  wraps_.clear();
}

bool WrapPath::Update(const Vec3& front, const Vec3& back, const WrapRaycaster& ray) {
  previousFront_ = front_;
  previousBack_ = back_;
  front_ = front;
  back_ = back;
  const bool unwrapped = Unwrap();
  const bool wrapped = WrapPieces(ray);
  return unwrapped || wrapped;
}

const Vec3& WrapPath::Pivot(size_t i) const {
  if (i == 0) return front_;
  if (i <= wraps_.size()) return wraps_[i - 1].position;
  return back_;
}

Vec3 WrapPath::PreviousPivot(size_t i) const {
  if (i == 0) return previousFront_;
  if (i <= wraps_.size()) return wraps_[i - 1].position;
  return previousBack_;
}

bool WrapPath::Unwrap() {
  bool changed = false;
  // From the back: the piece that swings is usually the last one, and removing a point changes its neighbours.
  for (size_t k = wraps_.size(); k-- > 0;) {
    const Vec3& before = Pivot(k);
    const Vec3& after = Pivot(k + 2);
    const Vec3 in = wraps_[k].position - before;
    const Vec3 out = after - wraps_[k].position;
    const float scale = Length(in) * Length(out);
    if (scale <= 0.0f || Dot(Cross(in, out), wraps_[k].axis) < -kStraight * scale) {
      wraps_.erase(wraps_.begin() + static_cast<std::ptrdiff_t>(k));
      changed = true;
    }
  }
  return changed;
}

bool WrapPath::WrapPieces(const WrapRaycaster& ray) {
  bool changed = false;
  int budget = maxWrapsPerUpdate;
  size_t piece = 0;
  while (piece <= wraps_.size() && budget > 0) {
    WrapPoint wrap;
    if (!FindWrap(piece, ray, wrap)) {
      ++piece;
      continue;
    }
    // Look at the shorter piece again: it may still cut a corner of the same object.
    wraps_.insert(wraps_.begin() + static_cast<std::ptrdiff_t>(piece), wrap);
    changed = true;
    --budget;
  }
  return changed;
}

Vec3 WrapPath::TangentPoint(const WrapHit& hit, const Vec3& from, const Vec3& to, const WrapRaycaster& ray) const {
  // Alternate between the piece and the surface until both points settle: the surface point nearest to the
  // piece is where the rope bends, and the way from it to the piece is outwards.
  Vec3 onPiece = hit.point;
  Vec3 onSurface = hit.point;
  const Vec3 along = to - from;
  const float lengthSquared = Dot(along, along);
  for (int i = 0; i < kTangentRefinements; ++i) {
    onSurface = ray.NearestSurface(hit, onPiece);
    const float t = lengthSquared > 0.0f ? std::clamp(Dot(onSurface - from, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    onPiece = from + along * t;
  }
  Vec3 outwards = SafeNormalize(onPiece - onSurface);
  if (outwards == Vec3(0.0f) || Dot(outwards, hit.normal) < 0.0f) outwards = hit.normal;
  return onSurface + outwards * clearance;
}

bool WrapPath::FindWrap(size_t piece, const WrapRaycaster& ray, WrapPoint& out) const {
  const Vec3 from = Pivot(piece);
  const Vec3 to = Pivot(piece + 1);
  const float length = Distance(from, to);
  // Hits right at a pivot belong to the object the rope already wraps there.
  const float skin = 2.0f * clearance;
  if (length <= 2.0f * skin) return false;
  const auto blocked = [&](const Vec3& a, const Vec3& b, WrapHit& hit) {
    const float l = Distance(a, b);
    return ray.Cast(a, b, hit) && hit.distance > skin && hit.distance < l - skin;
  };
  WrapHit hit;
  if (!blocked(from, to, hit)) return false;
  // Where did the piece first touch the object on its way here? Bisect between its last and its current
  // placement; the touching point is where the rope now bends.
  const Vec3 fromBefore = PreviousPivot(piece);
  const Vec3 toBefore = PreviousPivot(piece + 1);
  WrapHit probe;
  Vec3 touchFrom = from;
  Vec3 touchTo = to;
  if (!blocked(fromBefore, toBefore, probe)) {
    float clear = 0.0f;
    float touching = 1.0f;
    for (int i = 0; i < kBisections; ++i) {
      const float mid = 0.5f * (clear + touching);
      const Vec3 a = Lerp(fromBefore, from, mid);
      const Vec3 b = Lerp(toBefore, to, mid);
      if (blocked(a, b, probe)) {
        touching = mid;
        hit = probe;
        touchFrom = a;
        touchTo = b;
      } else {
        clear = mid;
      }
    }
  }
  out.position = TangentPoint(hit, touchFrom, touchTo, ray);
  out.collider = hit.collider;
  const Vec3 turn = Cross(out.position - from, to - out.position);
  const float turnLength = Length(turn);
  // A wrap point on the straight line (the hit normal along the piece) would not bend the rope.
  if (turnLength <= kStraight * Distance(out.position, from) * Distance(to, out.position)) return false;
  out.axis = turn / turnLength;
  return Distance(out.position, from) > skin && Distance(out.position, to) > skin;
}

void WrapPath::CollectPoints(std::vector<Vec3>& out) const {
  out.clear();
  out.push_back(front_);
  for (const WrapPoint& w : wraps_) out.push_back(w.position);
  out.push_back(back_);
}

float WrapPath::PathLength() const {
  float length = 0.0f;
  for (size_t i = 0; i <= wraps_.size(); ++i) length += Distance(Pivot(i), Pivot(i + 1));
  return length;
}

}  // namespace tl::rope
