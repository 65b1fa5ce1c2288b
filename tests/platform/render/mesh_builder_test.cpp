#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/mesh_builder.h"

namespace tl::render {
namespace {

// Every triangle winds clockwise seen from the side its normals face (the renderer culls the other side),
// normals are unit length, and the bounds match the documented sizes.
TEST(MeshBuilderTest, PrimitivesFaceOutwardsAndHaveTheirDocumentedSize) {
  struct Case {
    Primitive kind;
    const char* name;
    Vec3 extent;
  };
  const Case cases[] = {
      {Primitive::Box, "box", {1, 1, 1}},       {Primitive::Sphere, "sphere", {1, 1, 1}},
      {Primitive::Cylinder, "cylinder", {1, 2, 1}}, {Primitive::Capsule, "capsule", {1, 2, 1}},
      {Primitive::Plane, "plane", {10, 0, 10}},
  };
  for (const Case& c : cases) {
    const MeshData mesh = MakePrimitive(c.kind);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << c.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
    Vec3 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      low = glm::min(low, mesh.positions[i]);
      high = glm::max(high, mesh.positions[i]);
      EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << c.name;
    }
    const Vec3 extent = high - low;
    EXPECT_NEAR(extent.x, c.extent.x, 1e-3f) << c.name;
    EXPECT_NEAR(extent.y, c.extent.y, 1e-3f) << c.name;
    EXPECT_NEAR(extent.z, c.extent.z, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(low + high), 0.0f, 1e-3f) << c.name << " is centred";
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3 a = mesh.positions[mesh.indices[i]];
      const Vec3 face = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
      const Vec3 normal = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
      if (glm::dot(face, normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name;
  }
}

TEST(MeshBuilderTest, SmoothNormalsAverageTheFacesAVertexShares) {
  // Two triangles folded along the z axis like a roof: the ridge vertices lean straight up.
  MeshData roof;
  roof.positions = {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {-1, 0, 0}};
  roof.indices = {0, 1, 2, 0, 3, 1};
  ComputeSmoothNormals(roof);
  ASSERT_EQ(roof.normals.size(), 4u);
  EXPECT_NEAR(roof.normals[0].x, 0.0f, 1e-5f);
  EXPECT_NEAR(roof.normals[0].y, 1.0f, 1e-5f);
  EXPECT_GT(roof.normals[2].x, 0.5f);
  EXPECT_LT(roof.normals[3].x, -0.5f);
}

}  // namespace
}  // namespace tl::render
