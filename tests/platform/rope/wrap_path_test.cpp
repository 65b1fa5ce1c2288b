/*
 * Moves the back end of a wrap path past upright poles and checks where the path bends and when it
 * straightens again. `Poles` is the raycaster handed to Update and answers with circle geometry in
 * x and z. A path keeps its wraps from one update to the next, so the result depends on the order
 * of the positions fed in after Reset.
 */
#include "platform/rope/wrap_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tl::rope {
namespace {

/// Upright poles (infinite cylinders along y), cast against in the horizontal plane.
class Poles final : public WrapRaycaster {
 public:
  struct Pole {
    float x, z, radius;
  };
  std::vector<Pole> poles;

  // Reports the nearest entry into a pole along the segment, and leaves `out` untouched when there
  // is none.
  bool Cast(const Vec3& from, const Vec3& to, WrapHit& out) const override {
    const Vec3 d = to - from;
    const float length = Length(d);
    if (length <= 0.0f) return false;
    std::optional<WrapHit> best;
    for (const Pole& p : poles) {
      // Solve |from.xz + t d.xz - c|^2 = r^2 for the first t in [0, 1].
      const Vec2 o(from.x - p.x, from.z - p.z);
      const Vec2 v(d.x, d.z);
      const float a = glm::dot(v, v);
      const float b = 2.0f * glm::dot(o, v);
      const float c = glm::dot(o, o) - p.radius * p.radius;
      const float disc = b * b - 4 * a * c;
      // A vertical segment gives a = 0, which would divide by zero below. A negative discriminant
      // means the line misses the circle.
      if (a <= 0.0f || disc < 0.0f) continue;
      // Takes the nearer root only, so a segment starting inside a pole gets a negative t and does
      // not hit it. From z = 0 to 10 straight at a pole at z = 5 with radius 0.3: a = 100, b =
      // -100, c = 24.91, disc = 36, so t = 0.47 and the distance is 4.7.
      const float t = (-b - std::sqrt(disc)) / (2 * a);
      if (t < 0.0f || t > 1.0f) continue;
      const Vec3 point = from + d * t;
      if (best && best->distance <= t * length) continue;
      best = WrapHit{point, SafeNormalize(Vec3(point.x - p.x, 0, point.z - p.z)), t * length, nullptr};
    }
    if (best) out = *best;
    return best.has_value();
  }
  // Picks the pole with the nearest axis, not the nearest surface. The two agree as long as the
  // poles of a test share one radius.
  Vec3 NearestSurface(const WrapHit&, const Vec3& point) const override {
    const Pole* nearest = nullptr;
    for (const Pole& p : poles)
      if (!nearest || std::hypot(point.x - p.x, point.z - p.z) < std::hypot(point.x - nearest->x, point.z - nearest->z))
        nearest = &p;
    if (!nearest) return point;
    const Vec3 out = SafeNormalize(Vec3(point.x - nearest->x, 0, point.z - nearest->z));
    return Vec3(nearest->x, point.y, nearest->z) + out * nearest->radius;
  }
};

TEST(WrapPath, WrapsAroundAPoleAsTheBackSwingsAcrossAndUnwrapsWhenItSwingsBack) {
  Poles world;
  world.poles.push_back({0.0f, 5.0f, 0.3f});
  WrapPath path;
  const Vec3 front(0, 0.5f, 0);
  path.Reset(front, Vec3(-2, 0.5f, 10));
  int changes = 0;
  // The straight line to the back starts to cut the pole when x passes about -0.6, so the first
  // updates must leave the path unwrapped.
  for (int i = 0; i <= 40; ++i) {
    const float x = -2.0f + 0.1f * static_cast<float>(i);
    changes += path.Update(front, Vec3(x, 0.5f, 10), world) ? 1 : 0;
  }
  ASSERT_EQ(path.Wraps().size(), 1u);
  // Update returns true only when the wraps change, so the later updates, which keep the wrap,
  // must not count.
  EXPECT_EQ(changes, 1);
  // The point sits just outside the pole, on the side the rope came from.
  const Vec3 w = path.Wraps()[0].position;
  EXPECT_NEAR(std::hypot(w.x, w.z - 5.0f), 0.3f + path.clearance, 0.03f);
  EXPECT_LT(w.x, 0.0f);
  EXPECT_EQ(path.LastPivot(), w);
  EXPECT_NEAR(path.PathLength(), Distance(front, w) + Distance(w, Vec3(2, 0.5f, 10)), 1e-4f);
  EXPECT_GT(path.PathLength(), Distance(front, Vec3(2, 0.5f, 10)));

  for (int i = 0; i <= 40; ++i) path.Update(front, Vec3(2.0f - 0.1f * static_cast<float>(i), 0.5f, 10), world);
  EXPECT_TRUE(path.Wraps().empty());
  EXPECT_EQ(path.LastPivot(), front);
}

TEST(WrapPath, AJumpAcrossTwoPolesWrapsBothAndNoPieceCutsThroughEither) {
  Poles world;
  world.poles.push_back({-0.5f, 3.0f, 0.25f});
  world.poles.push_back({0.8f, 7.0f, 0.25f});
  WrapPath path;
  const Vec3 front(0, 0.5f, 0);
  path.Reset(front, Vec3(-3, 0.5f, 10));
  for (int i = 0; i <= 60; ++i) path.Update(front, Vec3(-3.0f + 0.1f * static_cast<float>(i), 0.5f, 10), world);
  std::vector<Vec3> points;
  path.CollectPoints(points);
  EXPECT_GE(path.Wraps().size(), 2u);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    WrapHit hit;
    // Hits within 0.05 of either end are allowed, because a wrap point sits just outside its pole
    // and the piece may graze it there.
    const bool cuts = world.Cast(points[i], points[i + 1], hit) && hit.distance > 0.05f &&
                      hit.distance < Distance(points[i], points[i + 1]) - 0.05f;
    EXPECT_FALSE(cuts) << "piece " << i;
  }
}

TEST(WrapPath, AStraightPieceAlongNothingNeverWraps) {
  Poles world;
  WrapPath path;
  path.Reset(Vec3(0), Vec3(0, 0, 5));
  EXPECT_FALSE(path.Update(Vec3(0), Vec3(3, 0, 5), world));
  EXPECT_TRUE(path.Wraps().empty());
  EXPECT_NEAR(path.PathLength(), Distance(Vec3(0), Vec3(3, 0, 5)), 1e-5f);
}

}  // namespace
}  // namespace tl::rope
