/*
 * Turns a list of points into a shaded round tube, appended to the caller's vertex and index
 * arrays. The points are first filtered into a path; a ring of vertices is then placed at each
 * kept point and joined to the ring before it, and a flat fan closes both ends. Indices count from
 * the start of the whole vertex array, so geometry already in it stays valid.
 */
#include "platform/render/gl/rope_tube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/math.h"

namespace tl::render {
namespace {

constexpr float kMinSegment = 1e-5f;
constexpr float kStripeDepth = 0.12f;
constexpr float kTwistPitchInRadii = 9.0f;  // length of one strand turn, in tube radii

// Clamps before scaling, so a value outside 0 to 1 cannot wrap around; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

struct TubeWriter {
  std::vector<LitVertex>& vertices;
  std::vector<std::uint32_t>& indices;

  std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, Color color, float shade) {
    vertices.push_back({{position.x, position.y, position.z},
                        {normal.x, normal.y, normal.z},
                        {Channel(color.r * shade), Channel(color.g * shade), Channel(color.b * shade), Channel(color.a)}});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }

  // Winds the triangle to face the way its vertex normals point.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto at = [&](std::uint32_t i) { return glm::vec3(vertices[i].position[0], vertices[i].position[1], vertices[i].position[2]); };
    const auto normal = [&](std::uint32_t i) { return glm::vec3(vertices[i].normal[0], vertices[i].normal[1], vertices[i].normal[2]); };
    const glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
    // A negative dot product means the corners run the wrong way round for their normals; swapping
    // two of them reverses the face.
    if (glm::dot(face, normal(a) + normal(b) + normal(c)) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
};

// Expects a unit vector. Y is the helper axis until `t` comes close to it, where the cross product
// would shrink towards zero and could not be normalised; X takes over there.
glm::vec3 AnyPerpendicular(glm::vec3 t) {
  const glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(axis, t));
}

}  // namespace

void AppendRopeTube(std::span<const Vec3> points, float radius, Color color, std::vector<LitVertex>& vertices,
                    std::vector<std::uint32_t>& indices) {
  // Written this way round to refuse NaN as well; the twist below divides by the radius.
  if (!(radius > 0.0f)) return;
  std::vector<glm::vec3> path;
  path.reserve(points.size());
  for (const Vec3& point : points) {
    const glm::vec3 p = point;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    // Measured from the last point kept, so a run of tiny steps adds up until it makes a segment.
    if (path.empty() || glm::length(p - path.back()) > kMinSegment) path.push_back(p);
  }
  if (path.size() < 2) return;

  TubeWriter out{vertices, indices};
  const std::size_t count = path.size();
  const auto tangent = [&](std::size_t i) {
    return glm::normalize(path[std::min(i + 1, count - 1)] - path[i > 0 ? i - 1 : 0]);
  };
  constexpr std::uint32_t ringSize = kRopeSides + 1;  // the seam vertex is doubled
  // Radians of stripe phase per unit of length: a radius of 0.1 gives a pitch of 0.9 and about
  // 6.98.
  const float twist = 2.0f * std::numbers::pi_v<float> / (kTwistPitchInRadii * radius);

  // Parallel transport keeps the rings from twisting where the rope bends.
  glm::vec3 normal = AnyPerpendicular(tangent(0));
  float along = 0.0f;
  const std::uint32_t firstRing = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3 t = tangent(i);
    // Removes the part of the previous ring's normal that lies along the new tangent; if almost
    // nothing is left, the ring starts afresh from another perpendicular.
    normal -= glm::dot(normal, t) * t;
    normal = glm::length(normal) > 1e-4f ? glm::normalize(normal) : AnyPerpendicular(t);
    const glm::vec3 binormal = glm::cross(t, normal);
    if (i > 0) along += glm::length(path[i] - path[i - 1]);
    for (std::uint32_t k = 0; k < ringSize; ++k) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kRopeSides;
      const glm::vec3 direction = std::cos(angle) * normal + std::sin(angle) * binormal;
      // Two bands go round each ring, shifted by the distance covered so far; the brightness runs
      // from 0.88 to 1.
      const float shade = 1.0f - kStripeDepth * (0.5f + 0.5f * std::cos(2.0f * angle - along * twist));
      out.Vertex(path[i] + direction * radius, direction, color, shade);
    }
    if (i == 0) continue;
    // With 11 vertices a ring and firstRing at 0, i = 2 joins the ring at 11 to the one at 22.
    const std::uint32_t lower = firstRing + static_cast<std::uint32_t>(i - 1) * ringSize;
    for (std::uint32_t k = 0; k < kRopeSides; ++k) {
      out.Triangle(lower + k, lower + k + 1, lower + ringSize + k + 1);
      out.Triangle(lower + k, lower + ringSize + k + 1, lower + ringSize + k);
    }
  }

  // Flat caps at both ends, reusing the end rings' positions with the cap's own normal.
  for (const bool atEnd : {false, true}) {
    const std::size_t i = atEnd ? count - 1 : 0;
    const glm::vec3 capNormal = atEnd ? tangent(i) : -tangent(i);
    const std::uint32_t ring = firstRing + static_cast<std::uint32_t>(i) * ringSize;
    const std::uint32_t centre = out.Vertex(path[i], capNormal, color, 1.0f - kStripeDepth);
    const std::uint32_t rim = static_cast<std::uint32_t>(vertices.size());
    for (std::uint32_t k = 0; k < kRopeSides; ++k) {
      const LitVertex source = vertices[ring + k];  // a copy: the push below may move the array
      out.Vertex(glm::vec3(source.position[0], source.position[1], source.position[2]), capNormal, color, 1.0f - kStripeDepth);
    }
    // The cap's rim has no doubled vertex, so the last triangle wraps from 9 back to 0.
    for (std::uint32_t k = 0; k < kRopeSides; ++k) out.Triangle(centre, rim + k, rim + (k + 1) % kRopeSides);
  }
}

}  // namespace tl::render
