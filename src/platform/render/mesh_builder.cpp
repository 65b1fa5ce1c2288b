#include "platform/render/mesh_builder.h"

#include <cmath>
#include <numbers>

#include "platform/core/math.h"

namespace tl::render {
namespace {

constexpr int kRoundSegments = 24;  // around the y axis
constexpr int kSphereRings = 16;    // pole to pole
constexpr float kRadius = 0.5f;

struct Builder {
  MeshData mesh;

  std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  // Winds the triangle so that it faces the way its vertex normals point.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = mesh.positions[a];
    const glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    const glm::vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normals) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A flat rectangle centred on `centre` with half-axes u and v, facing `normal`.
  void FlatQuad(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const std::uint32_t first = Vertex(centre - u - v, normal);
    Vertex(centre + u - v, normal);
    Vertex(centre + u + v, normal);
    Vertex(centre - u + v, normal);
    Quad(first, first + 1, first + 2, first + 3);
  }

  // A ring of vertices around y at height y with the given radius; normals from `normalY` and the radial part.
  std::uint32_t Ring(float y, float radius, float normalRadial, float normalY) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i <= kRoundSegments; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
      const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
      Vertex(radial * radius + glm::vec3(0, y, 0), radial * normalRadial + glm::vec3(0, normalY, 0));
    }
    return first;
  }

  void JoinRings(std::uint32_t lower, std::uint32_t upper) {
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) Quad(lower + i, lower + i + 1, upper + i + 1, upper + i);
  }

  void Disc(float y, float normalY) {
    const std::uint32_t centre = Vertex(glm::vec3(0, y, 0), glm::vec3(0, normalY, 0));
    const std::uint32_t rim = Ring(y, kRadius, 0.0f, normalY);
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) Triangle(centre, rim + i, rim + i + 1);
  }

  // Half a sphere of radius 0.5 whose equator sits at `equatorY`; `up` picks the half.
  void Dome(float equatorY, bool up) {
    const int rings = kSphereRings / 2;
    std::uint32_t previous = 0;
    for (int r = 0; r <= rings; ++r) {
      const float polar = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / rings;  // 0 at the equator
      const float ny = std::sin(polar) * (up ? 1.0f : -1.0f);
      const float nr = std::cos(polar);
      // Keep a hair of radius at the pole so its normals stay defined.
      const std::uint32_t ring = Ring(equatorY + ny * kRadius, std::max(nr, 1e-4f) * kRadius, std::max(nr, 1e-4f), ny);
      if (r > 0) JoinRings(previous, ring);
      previous = ring;
    }
  }
};

MeshData Box() {
  Builder b;
  const glm::vec3 axes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * side;
      b.FlatQuad(n, axes[(axis + 1) % 3], axes[(axis + 2) % 3], n);
    }
  }
  return b.mesh;
}

MeshData Cylinder() {
  Builder b;
  b.JoinRings(b.Ring(-1.0f, kRadius, 1.0f, 0.0f), b.Ring(1.0f, kRadius, 1.0f, 0.0f));
  b.Disc(1.0f, 1.0f);
  b.Disc(-1.0f, -1.0f);
  return b.mesh;
}

MeshData Sphere() {
  Builder b;
  b.Dome(0.0f, true);
  b.Dome(0.0f, false);
  return b.mesh;
}

MeshData Capsule() {
  Builder b;
  b.Dome(0.5f, true);
  b.Dome(-0.5f, false);
  b.JoinRings(b.Ring(-0.5f, kRadius, 1.0f, 0.0f), b.Ring(0.5f, kRadius, 1.0f, 0.0f));
  return b.mesh;
}

MeshData Plane() {
  Builder b;
  b.FlatQuad(glm::vec3(0), glm::vec3(5, 0, 0), glm::vec3(0, 0, 5), glm::vec3(0, 1, 0));
  return b.mesh;
}

}  // namespace

MeshData MakePrimitive(Primitive kind) {
  switch (kind) {
    case Primitive::Box: return Box();
    case Primitive::Cylinder: return Cylinder();
    case Primitive::Sphere: return Sphere();
    case Primitive::Plane: return Plane();
    case Primitive::Capsule: return Capsule();
  }
  return Box();
}

void ComputeSmoothNormals(MeshData& mesh) {
  std::vector<glm::vec3> sums(mesh.positions.size(), glm::vec3(0));
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= sums.size() || b >= sums.size() || c >= sums.size()) continue;
    const glm::vec3 pa = mesh.positions[a];
    // The cross product's length is twice the area, which weights big faces more.
    const glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  mesh.normals.resize(mesh.positions.size());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const float length = glm::length(sums[i]);
    mesh.normals[i] = length > 1e-12f ? sums[i] / length : Vec3{0, 1, 0};
  }
}

}  // namespace tl::render
