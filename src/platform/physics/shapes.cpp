// Deriving from Bullet's box has GCC compile the box's inline methods here, and one of them (getPlane) reads a
// plane that an out-of-range face index would leave unset: not reachable from us, not ours to mend.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/physics/bullet/shapes.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "platform/physics/bullet/hull_fits.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tl::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;
// Bullet rounds boxes and hulls by a margin; keep it small against the shape so small parts stay true.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

float MaxOf(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

/// The bits of `value` (what std::bit_cast gives; the web build's C++ library has no std::bit_cast).
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// Face data: what lets Bullet clip face against face, so a box or a hull rests steadily on a face.
/// Immutable once made.
using Features = std::shared_ptr<btConvexPolyhedron>;

/// `Shape` with face data it shares with every other shape of the same size: working the data out is most
/// of the cost of building a box or a hull, and every level build makes many of a few sizes.
template <class Shape>
class SharingFeatures final : public Shape {
 public:
  using Shape::Shape;
  ~SharingFeatures() override { this->m_polyhedron = nullptr; }  // the features belong to features_

  void Share(Features features) {
    features_ = std::move(features);
    this->m_polyhedron = features_.get();
  }
  /// Works out this shape's face data, to be shared.
  Features MakeShared() {
    this->initializePolyhedralFeatures();
    Features features(std::exchange(this->m_polyhedron, nullptr), [](btConvexPolyhedron* made) {
      made->~btConvexPolyhedron();
      btAlignedFree(made);
    });
    Share(features);
    return features;
  }

 private:
  Features features_;
};

/// A shape worked out once: the points it keeps (a hull's corners; none for a box) and its face data.
struct KnownShape {
  std::vector<btVector3> points;
  Features features;
};

/// The bits of a key: the kind of shape, then the numbers that make it.
using ShapeKey = std::vector<uint32_t>;
enum KeyKind : uint32_t { kBoxKey, kHullKey };

void AddToKey(ShapeKey& key, const btVector3& v) {
  key.insert(key.end(), {Bits(v.x()), Bits(v.y()), Bits(v.z())});
}

/// The shape known for `key`, or the one `make` works out, kept past its last user so the next level build
/// finds it; once many are kept, those no shape uses any more are let go. Main thread only.
template <class Make>
const KnownShape& Known(const ShapeKey& key, Make make) {
  constexpr std::size_t kKeptShapes = 256;
  static std::map<ShapeKey, KnownShape> known;
  if (auto found = known.find(key); found != known.end()) return found->second;
  if (known.size() >= kKeptShapes)
    std::erase_if(known, [](const auto& entry) { return entry.second.features.use_count() == 1; });
  return known.emplace(key, make()).first->second;
}

std::unique_ptr<btBoxShape> SharedBox(const btVector3& half, btScalar margin) {
  auto box = std::make_unique<SharingFeatures<btBoxShape>>(half);
  box->setMargin(margin);
  ShapeKey key{kBoxKey, Bits(margin)};
  AddToKey(key, half);
  box->Share(Known(key, [&] { return KnownShape{{}, box->MakeShared()}; }).features);
  return box;
}

/// The convex hull of `points`, keeping only its corners (every contact test walks the points).
std::unique_ptr<btConvexHullShape> SharedHull(const std::vector<btVector3>& points) {
  ShapeKey key{kHullKey};
  for (const btVector3& point : points) AddToKey(key, point);
  const KnownShape& known = Known(key, [&] {
    btConvexHullShape all;
    for (const btVector3& point : points) all.addPoint(point, false);
    all.recalcLocalAabb();
    all.initializePolyhedralFeatures();
    std::vector<btVector3> kept = points;
    const btConvexPolyhedron* corners = all.getConvexPolyhedron();
    if (corners && corners->m_vertices.size() > 0 && corners->m_vertices.size() < all.getNumPoints())
      kept.assign(&corners->m_vertices[0], &corners->m_vertices[0] + corners->m_vertices.size());
    SharingFeatures<btConvexHullShape> maker(&kept[0].x(), static_cast<int>(kept.size()), static_cast<int>(sizeof(btVector3)));
    return KnownShape{kept, maker.MakeShared()};
  });
  auto hull = std::make_unique<SharingFeatures<btConvexHullShape>>(
      &known.points[0].x(), static_cast<int>(known.points.size()), static_cast<int>(sizeof(btVector3)));
  hull->Share(known.features);
  return hull;
}

/// `scale` to 16 significant bits. A scale read back from a turned object's matrix (an object moved under
/// another, keeping its place) is off by rounding in the last bits, differently each time; a hull built at
/// the snapped scale is found again the next time instead of being worked out anew, and is the same shape
/// whatever the rounding was.
Vec3 Snapped(const Vec3& scale) {
  Vec3 snapped;
  for (int i = 0; i < 3; ++i) {
    int exponent = 0;
    const float mantissa = std::frexp(scale[i], &exponent);
    snapped[i] = std::ldexp(std::round(mantissa * 65536.0f) / 65536.0f, exponent);
  }
  return snapped;
}

/// A Bullet cylinder along `round.axis` grown by `margin` and rounded by it.
std::unique_ptr<btCylinderShape> CylinderOf(const Cylinder& round, btScalar margin) {
  btVector3 half(round.radius + margin, round.radius + margin, round.radius + margin);
  half[round.axis] = round.halfHeight + margin;
  std::unique_ptr<btCylinderShape> cylinder;
  if (round.axis == 0) cylinder = std::make_unique<btCylinderShapeX>(half);
  else if (round.axis == 1) cylinder = std::make_unique<btCylinderShape>(half);
  else cylinder = std::make_unique<btCylinderShapeZ>(half);
  cylinder->setMargin(margin);
  return cylinder;
}

/// The bounds a triangle-mesh shape works out for `data` (the first vertex, in triangle order, with the
/// highest and with the lowest value on each axis), found in one pass instead of its six walks over every
/// triangle. Empty where a coordinate is out of the range the shape's own search covers.
std::optional<std::pair<btVector3, btVector3>> MeshBounds(const TriangleData& data) {
  constexpr float kSearched = 1e17f;  // within Bullet's "large float"
  btVector3 low(0, 0, 0), high(0, 0, 0);
  bool first = true;
  for (const int index : data.indices) {
    const btScalar* v = &data.vertices[3 * static_cast<size_t>(index)];
    for (int axis = 0; axis < 3; ++axis) {
      if (!(std::abs(v[axis]) < kSearched)) return std::nullopt;
      if (first || v[axis] > high[axis]) high[axis] = v[axis];
      if (first || v[axis] < low[axis]) low[axis] = v[axis];
    }
    first = false;
  }
  // As the shape adds its margin, which a concave shape does not have: + 0 makes a zero positive.
  const btVector3 none(0, 0, 0);
  return std::pair(low - none, high + none);
}

BuiltShape BuildMesh(const ColliderShape& geometry, const Vec3& scale, bool hull) {
  BuiltShape built;
  const CollisionMesh* mesh = geometry.mesh.get();
  if (!mesh || mesh->vertices.empty()) return built;
  if (geometry.convex || hull) {
    std::vector<btVector3> points;
    points.reserve(mesh->vertices.size());
    const Vec3 hullScale = Snapped(scale);
    for (const Vec3& v : mesh->vertices) points.push_back(ToBt(v * hullScale));
    // The hull of a box's corners is that box, rounded by the hull's margin: a box grown by the margin
    // and rounded by it is the same solid; likewise a cylinder for the hull of its rims (to a hair).
    // Bullet's box and cylinder tests cost a fraction of its hull tests.
    if (const std::optional<btVector3> half = CentredBoxOf(points))
      built.shape = SharedBox(*half + btVector3(kHullMargin, kHullMargin, kHullMargin), kHullMargin);
    else if (const std::optional<Cylinder> round = CentredCylinderOf(points))
      built.shape = CylinderOf(*round, kHullMargin);
    else {
      std::unique_ptr<btConvexHullShape> shape = SharedHull(points);
      shape->setMargin(kHullMargin);
      built.shape = std::move(shape);
    }
    btVector3 low, high;
    built.shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    built.volume = extent.x() * extent.y() * extent.z();
    return built;
  }
  auto data = std::make_unique<TriangleData>();
  const size_t vertexCount = mesh->vertices.size();
  data->vertices.reserve(vertexCount * 3);
  for (const Vec3& v : mesh->vertices) {
    const Vec3 s = v * scale;
    data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
  }
  // Triangles that name a vertex the mesh does not have are left out.
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    data->indices.insert(data->indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (data->indices.empty()) return built;
  data->view = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertexCount), data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  if (const auto bounds = MeshBounds(*data)) data->view->setPremadeAabb(bounds->first, bounds->second);
  built.shape = std::make_unique<btBvhTriangleMeshShape>(data->view.get(), true);
  built.triangles = std::move(data);
  return built;
}

SurfacePoint BoxSurface(const btBoxShape& box, const btVector3& local) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  SurfacePoint s;
  s.found = true;
  btVector3 clamped = local;
  for (int i = 0; i < 3; ++i) clamped[i] = std::clamp(local[i], -half[i], half[i]);
  const btVector3 outside = local - clamped;
  const btScalar gap = outside.length();
  if (gap > 0) {
    s.point = clamped;
    s.normal = outside / gap;
    s.distance = gap;
    return s;
  }
  // Inside: leave through the nearest face.
  int axis = 0;
  btScalar depth = half[0] - std::abs(local[0]);
  for (int i = 1; i < 3; ++i) {
    const btScalar d = half[i] - std::abs(local[i]);
    if (d < depth) {
      depth = d;
      axis = i;
    }
  }
  const btScalar side = local[axis] < 0 ? -1 : 1;
  s.point = local;
  s.point[axis] = side * half[axis];
  s.normal = btVector3(0, 0, 0);
  s.normal[axis] = side;
  s.distance = -depth;
  return s;
}

SurfacePoint RoundSurface(const btVector3& core, btScalar radius, const btVector3& local) {
  SurfacePoint s;
  s.found = true;
  const btVector3 away = local - core;
  const btScalar length = away.length();
  s.normal = length > SIMD_EPSILON ? away / length : btVector3(0, 1, 0);
  s.point = core + s.normal * radius;
  s.distance = length - radius;
  return s;
}

SurfacePoint CapsuleSurface(const btCapsuleShape& capsule, const btVector3& local) {
  const int axis = capsule.getUpAxis();
  const btScalar half = capsule.getHalfHeight();
  btVector3 core(0, 0, 0);
  core[axis] = std::clamp(local[axis], -half, half);
  return RoundSurface(core, capsule.getRadius(), local);
}

SurfacePoint HullSurface(const btConvexShape& hull, const btTransform& frame, const btVector3& position) {
  btGjkEpaSolver2::sResults result;
  SurfacePoint s;
  const btScalar distance = btGjkEpaSolver2::SignedDistance(position, 0, &hull, frame, result);
  if (result.status != btGjkEpaSolver2::sResults::Separated && result.status != btGjkEpaSolver2::sResults::Penetrating)
    return s;
  s.found = true;
  s.point = result.witnesses[0];
  s.distance = distance;
  const btVector3 away = position - s.point;
  const btScalar length = away.length();
  if (length > SIMD_EPSILON) s.normal = distance < 0 ? -away / length : away / length;
  else s.normal = result.normal.fuzzyZero() ? btVector3(0, 1, 0) : result.normal.normalized();
  return s;
}

/// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar denominator = 1 / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

class NearestTriangle final : public btTriangleCallback {
 public:
  explicit NearestTriangle(const btVector3& p) : p_(p) {}
  void processTriangle(btVector3* triangle, int, int) override {
    const btVector3 q = ClosestOnTriangle(p_, triangle[0], triangle[1], triangle[2]);
    const btVector3 away = p_ - q;
    const btScalar length = away.length();
    if (best_.found && length >= std::abs(best_.distance)) return;
    btVector3 face = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    face = face.fuzzyZero() ? btVector3(0, 1, 0) : face.normalized();
    const bool behind = away.dot(face) < 0;
    best_.found = true;
    best_.point = q;
    best_.distance = behind ? -length : length;
    if (length > SIMD_EPSILON) best_.normal = behind ? -away / length : away / length;
    else best_.normal = face;
  }
  const SurfacePoint& Best() const { return best_; }

 private:
  btVector3 p_;
  SurfacePoint best_;
};

SurfacePoint ToWorld(SurfacePoint s, const btTransform& frame) {
  s.point = frame * s.point;
  s.normal = frame.getBasis() * s.normal;
  return s;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& geometry, const Vec3& scale, bool hullForMesh) {
  BuiltShape built;
  switch (geometry.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = glm::max(glm::abs(geometry.size * scale) * 0.5f, Vec3(kMinExtent));
      const float margin = std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z}));
      std::unique_ptr<btBoxShape> box = SharedBox(ToBt(half), margin);
      built.volume = 8.0f * half.x * half.y * half.z;
      built.shape = std::move(box);
      return built;
    }
    case ColliderShape::Kind::Sphere: {
      const float radius = std::max(std::abs(geometry.radius) * MaxOf(scale), kMinExtent);
      built.shape = std::make_unique<btSphereShape>(radius);
      built.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
      return built;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(geometry.direction, 0, 2);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float radius = std::max(std::abs(geometry.radius) * across, kMinExtent);
      const float length = std::max(std::abs(geometry.height) * scale[axis] - 2.0f * radius, 0.0f);
      if (axis == 0) built.shape = std::make_unique<btCapsuleShapeX>(radius, length);
      else if (axis == 1) built.shape = std::make_unique<btCapsuleShape>(radius, length);
      else built.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
      built.volume = kPi * radius * radius * (length + 4.0f / 3.0f * radius);
      return built;
    }
    case ColliderShape::Kind::Mesh: return BuildMesh(geometry, scale, hullForMesh);
  }
  return built;
}

SurfacePoint NearestSurface(const btCollisionShape& shape, const btTransform& frame, const btVector3& position,
                            btScalar searchRadius) {
  const btVector3 local = frame.invXform(position);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: return ToWorld(BoxSurface(static_cast<const btBoxShape&>(shape), local), frame);
    case SPHERE_SHAPE_PROXYTYPE:
      return ToWorld(RoundSurface(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), local),
                     frame);
    case CAPSULE_SHAPE_PROXYTYPE:
      return ToWorld(CapsuleSurface(static_cast<const btCapsuleShape&>(shape), local), frame);
    case CONVEX_HULL_SHAPE_PROXYTYPE:
    case CYLINDER_SHAPE_PROXYTYPE: return HullSurface(static_cast<const btConvexShape&>(shape), frame, position);
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      NearestTriangle nearest(local);
      const btVector3 reach(searchRadius, searchRadius, searchRadius);
      static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, local - reach, local + reach);
      return ToWorld(nearest.Best(), frame);
    }
    default: return {};
  }
}

}  // namespace tl::physics_detail
