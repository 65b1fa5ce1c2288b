#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <limits>
#include <vector>

#include "platform/render/gl/rope_tube.h"

namespace tl::render {
namespace {

Vec3 At(const float (&v)[3]) { return {v[0], v[1], v[2]}; }

TEST(RopeTubeTest, ABentRopeIsARoundTubeFacingOutwards) {
  const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {2, 0, 2}};  // a repeated point, a right angle
  std::vector<LitVertex> vertices;
  std::vector<std::uint32_t> indices;
  AppendRopeTube(points, 0.1f, Color{}, vertices, indices);
  // Three distinct points: three rings of sides + 1 (the seam is doubled) and two capped ends.
  EXPECT_EQ(vertices.size(), 3u * (kRopeSides + 1) + 2u * (kRopeSides + 1));
  ASSERT_EQ(indices.size() % 3, 0u);
  // The first ring sits round the first point at the radius, its normals pointing away from it.
  for (int k = 0; k <= kRopeSides; ++k) {
    const Vec3 offset = At(vertices[k].position) - points[0];
    EXPECT_NEAR(glm::length(offset), 0.1f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(offset), At(vertices[k].normal)), 1.0f, 1e-4f);
  }
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const Vec3 a = At(vertices[indices[i]].position);
    const Vec3 face = glm::cross(At(vertices[indices[i + 1]].position) - a, At(vertices[indices[i + 2]].position) - a);
    EXPECT_GT(glm::dot(face, At(vertices[indices[i]].normal)), 0.0f) << "triangle " << i / 3;
  }
}

TEST(RopeTubeTest, NothingToDrawMakesNoGeometry) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vec3>> cases = {{}, {{1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {nan, 0, 0}}};
  for (const auto& points : cases) {
    std::vector<LitVertex> vertices;
    std::vector<std::uint32_t> indices;
    AppendRopeTube(points, 0.1f, Color{}, vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
  }
  std::vector<LitVertex> vertices;
  std::vector<std::uint32_t> indices;
  AppendRopeTube(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, 0.0f, Color{}, vertices, indices);
  EXPECT_TRUE(vertices.empty());
}

}  // namespace
}  // namespace tl::render
