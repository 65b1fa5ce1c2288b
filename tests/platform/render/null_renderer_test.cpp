/*
 * Drives a NullRenderer directly, with no window, and checks what it keeps: the draw list of the
 * latest frame, a count of presented frames, and the meshes and textures behind its handles. Draw
 * calls go between BeginFrame and EndFrame, and CurrentList still holds them afterwards, until the
 * next BeginFrame empties it. Meshes and textures live outside frames, so the tests about them
 * begin none. The tests share no renderer, so their counts start from nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/render/null_renderer.h"

namespace tl::render {
namespace {

TEST(NullRendererTest, RecordsEveryDrawOfTheFrameInOrder) {
  NullRenderer renderer;
  FrameSetup setup;
  setup.clearColor = Color::Hex(0x123456);
  renderer.BeginFrame(setup);
  const MeshHandle box = renderer.PrimitiveMesh(Primitive::Box);
  renderer.DrawMesh({box, Mat4(1.0f), Color::Hex(0xFF0000)});
  renderer.DrawSprite({.position = {1, 2, 3}});
  const std::array<Vec3, 3> rope{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 1}};
  renderer.DrawRope(rope, 0.1f, Color{});
  renderer.DrawParticle({.position = {0, 1, 0}, .size = 0.3f});
  renderer.DrawShadow({.center = {4, 0, 4}});
  renderer.DrawRect({.rect = {10, 10, 100, 50}});
  renderer.DrawText({.text = "LEVEL 1"});
  renderer.DrawImage({.fill = 0.5f});
  renderer.EndFrame();

  const DrawList& frame = renderer.CurrentList();
  EXPECT_EQ(renderer.FramesPresented(), 1);
  EXPECT_EQ(frame.setup.clearColor, Color::Hex(0x123456));
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].mesh, box);
  EXPECT_EQ(frame.sprites.size(), 1u);
  ASSERT_EQ(frame.ropes.size(), 1u);
  // A rope is recorded apart from its points, which the list hands back through RopePoints.
  // Comparing the last one shows that count and order survived.
  const auto points = frame.RopePoints(frame.ropes[0]);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2], (Vec3{2, 0, 1}));
  EXPECT_EQ(frame.particles.size(), 1u);
  EXPECT_EQ(frame.shadows.size(), 1u);
  // Rectangles, text and images share one list of variants, which keeps their order relative to
  // one another. std::get throws if the second entry is not text, and that fails the test.
  ASSERT_EQ(frame.interface.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<RectDraw>(frame.interface[0]));
  EXPECT_EQ(std::get<TextDraw>(frame.interface[1]).text, "LEVEL 1");
  EXPECT_TRUE(std::holds_alternative<ImageDraw>(frame.interface[2]));
}

TEST(NullRendererTest, ANewFrameStartsEmptyAndRopesOfOnePointAreDropped) {
  NullRenderer renderer;
  renderer.BeginFrame({});
  renderer.DrawSprite({});
  renderer.EndFrame();
  renderer.BeginFrame({});
  // A single point spans no segment, so the rope leaves no entry at all.
  const std::array<Vec3, 1> single{Vec3{0, 0, 0}};
  renderer.DrawRope(single, 0.1f, Color{});
  renderer.EndFrame();
  EXPECT_EQ(renderer.FramesPresented(), 2);
  // The sprite belonged to the first frame: the second BeginFrame drops it while the count of
  // presented frames runs on.
  EXPECT_TRUE(renderer.CurrentList().sprites.empty());
  EXPECT_TRUE(renderer.CurrentList().ropes.empty());
}

TEST(NullRendererTest, PrimitivesAreBuiltOnce) {
  NullRenderer renderer;
  const MeshHandle first = renderer.PrimitiveMesh(Primitive::Sphere);
  EXPECT_EQ(renderer.PrimitiveMesh(Primitive::Sphere), first);
  EXPECT_NE(renderer.PrimitiveMesh(Primitive::Capsule), first);
  // Three requests for two kinds: a second sphere built anew would make this 3.
  EXPECT_EQ(renderer.MeshCount(), 2u);
}

// Leaves normals and colours out, so the renderer has to work out the normals. The edges (0,0,1)
// and (1,0,0) cross to (0,1,0), straight up.
MeshData Triangle() {
  MeshData data;
  data.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  data.indices = {0, 1, 2};
  return data;
}

TEST(NullRendererTest, RunTimeMeshesGetNormalsAndCanBeReplaced) {
  NullRenderer renderer;
  const MeshHandle mesh = renderer.CreateMesh(Triangle());
  ASSERT_TRUE(mesh);
  const MeshData* stored = renderer.Mesh(mesh);
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->normals.size(), 3u);
  EXPECT_NEAR(stored->normals[0].y, 1.0f, 1e-6f);  // clockwise seen from above faces up

  MeshData quad = Triangle();
  quad.positions.push_back({1, 0, 1});
  // The triangle 1, 3, 2 keeps the winding: its edges (1,0,0) and (1,0,-1) also cross to (0,1,0).
  quad.indices.insert(quad.indices.end(), {1, 3, 2});
  EXPECT_TRUE(renderer.UpdateMesh(mesh, quad));
  EXPECT_EQ(renderer.Mesh(mesh)->indices.size(), 6u);

  renderer.DestroyMesh(mesh);
  EXPECT_EQ(renderer.Mesh(mesh), nullptr);
  // A destroyed handle stays dead: updating through it is refused and does not bring the mesh
  // back.
  EXPECT_FALSE(renderer.UpdateMesh(mesh, quad));
}

TEST(NullRendererTest, UnusableMeshDataIsRefusedWithAReason) {
  struct Case {
    const char* name;
    // Breaks one rule of an otherwise good triangle. The lambdas capture nothing, so they convert
    // to a plain function pointer.
    void (*spoil)(MeshData&);
  };
  const Case cases[] = {
      {"index past the last vertex", [](MeshData& d) { d.indices[2] = 3; }},
      {"indices not in triples", [](MeshData& d) { d.indices.push_back(0); }},
      {"normals not one per vertex", [](MeshData& d) { d.normals = {{0, 1, 0}}; }},
      {"colours not one per vertex", [](MeshData& d) { d.colors = {Color{}, Color{}}; }},
  };
  NullRenderer renderer;
  const MeshHandle good = renderer.CreateMesh(Triangle());
  for (const Case& c : cases) {
    MeshData data = Triangle();
    c.spoil(data);
    std::string why;
    EXPECT_FALSE(renderer.CreateMesh(data, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    // A refused update must leave the stored mesh as it was, here with its three indices.
    EXPECT_FALSE(renderer.UpdateMesh(good, data)) << c.name;
    EXPECT_EQ(renderer.Mesh(good)->indices.size(), 3u) << c.name;
  }
  EXPECT_EQ(renderer.MeshCount(), 1u);
}

TEST(NullRendererTest, TexturesKeepTheirSizeFromPixelsOrFilesAndEmptyImagesMakeNone) {
  NullRenderer renderer;
  Image image;
  image.width = 2;
  image.height = 3;
  // Four bytes a pixel: 2 x 3 pixels take 24.
  image.rgba.assign(2 * 3 * 4, 255);
  const TextureHandle texture = renderer.CreateTexture(image);
  EXPECT_EQ(renderer.TextureSize(texture).height, 3);
  EXPECT_FALSE(renderer.CreateTexture(Image{}));
  std::string error;
  const std::string path = ::testing::TempDir() + "towline-sprite-test.png";
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  EXPECT_EQ(renderer.TextureSize(renderer.LoadTexture(path, error)).width, 2) << "read back from the file";
  std::filesystem::remove(path);
  EXPECT_FALSE(renderer.LoadTexture("/no/such/sprite.png", error));
  EXPECT_NE(error.find("/no/such/sprite.png"), std::string::npos);
}

}  // namespace
}  // namespace tl::render
