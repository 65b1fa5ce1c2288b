/*
 * Runs scenes of renderer components against a recording NullRenderer and reads its draw list to
 * see what RenderSystem sent. A test sets up objects, calls Step to advance the world and draw,
 * then inspects Frame(), whose contents the next drawn step replaces. Environment, camera and
 * overlays are checked through the same list. BlobShadow is tested on its own, by calling
 * ShadowFor without a world.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/headless_fixture.h"

namespace tl::render {
namespace {

class RenderSystemTest : public testing::HeadlessTest {
 protected:
  // Members are constructed before this body runs, so the renderer is complete when its address is
  // handed over.
  RenderSystemTest() {
    World().SetDrawing(true);
    System().SetRenderer(&renderer);
  }
  // The scene goes first: its renderers hand their meshes back to the renderer.
  ~RenderSystemTest() override { Shutdown(); }

  RenderSystem& System() { return RenderSystem::Of(World()); }
  const DrawList& Frame() const { return renderer.CurrentList(); }

  MeshRenderer& AddMesh(const char* name, Vec3 position, Color color = {}) {
    SceneObject& object = World().CreateObject(name);
    object.GetTransform().SetPosition(position);
    MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
    mesh.color = color;
    return mesh;
  }

  // Destroyed before the HeadlessTest base, so a shutdown left to the base would come too late for
  // meshes that are still to be handed back.
  NullRenderer renderer;
};

// Two triangles sharing the diagonal from corner 0 to corner 2, both wound to face up: six indices
// over four vertices.
MeshData Square() {
  MeshData data;
  data.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  data.indices = {0, 1, 2, 0, 2, 3};
  return data;
}

TEST_F(RenderSystemTest, DrawsEnabledRenderersOnActiveObjectsAtTheirWorldPlacement) {
  MeshRenderer& road = AddMesh("Road", {0, 0, 5}, Color::Hex(0x4A5060));
  MeshRenderer& car = AddMesh("Car", {2, 0, 0}, Color::Hex(0x3D8BFF));
  car.mesh = Primitive::Capsule;
  SceneObject& parent = World().CreateObject("Level");
  parent.GetTransform().SetPosition({10, 0, 0});
  // Re-parenting keeps the world position: at world x 2 under a parent at 10, the car's local x
  // becomes -8. Moving the parent to 11 therefore puts the car at 3.
  car.Object().SetParent(&parent);
  Step();
  ASSERT_EQ(Frame().meshes.size(), 2u);
  EXPECT_EQ(Frame().meshes[1].mesh, renderer.PrimitiveMesh(Primitive::Capsule));
  EXPECT_EQ(Frame().meshes[1].color, Color::Hex(0x3D8BFF));
  EXPECT_FLOAT_EQ(Frame().meshes[1].model[3].x, 2.0f) << "world placement kept when re-parented";

  parent.GetTransform().SetPosition({11, 0, 0});
  road.SetEnabled(false);
  Step();
  ASSERT_EQ(Frame().meshes.size(), 1u);
  EXPECT_FLOAT_EQ(Frame().meshes[0].model[3].x, 3.0f) << "moves with its parent";

  // An inactive parent hides the car although the car's own component is still enabled. The colour
  // shows that the one remaining draw is the road.
  parent.SetActive(false);
  road.SetEnabled(true);
  Step();
  ASSERT_EQ(Frame().meshes.size(), 1u);
  EXPECT_EQ(Frame().meshes[0].color, Color::Hex(0x4A5060));
}

TEST_F(RenderSystemTest, RunTimeMeshesUploadOnceForEachChangeAndGoWithTheirObject) {
  MeshRenderer& ground = AddMesh("Ground", {0, 0, 0});
  ground.SetMesh(Square());
  Step(3);
  // Only a baseline: the checks below compare against it, so other meshes the renderer may hold do
  // not matter.
  const std::size_t withGround = renderer.MeshCount();
  ASSERT_EQ(Frame().meshes.size(), 1u);
  const MeshHandle handle = Frame().meshes[0].mesh;
  ASSERT_NE(renderer.Mesh(handle), nullptr);
  EXPECT_EQ(renderer.Mesh(handle)->indices.size(), 6u);

  MeshData cut = Square();
  // Keeps the first triangle and all four vertices. A vertex that no index uses is allowed.
  cut.indices.resize(3);
  ground.SetMesh(cut);
  Step();
  EXPECT_EQ(renderer.MeshCount(), withGround) << "replaced in place";
  EXPECT_EQ(renderer.Mesh(Frame().meshes[0].mesh)->indices.size(), 3u);

  Destroy(ground.Object());
  Step();
  EXPECT_EQ(Frame().meshes.size(), 1u) << "still there, and drawn, in the frame it was destroyed";
  EXPECT_EQ(renderer.MeshCount(), withGround - 1) << "released at the end of that frame";
  Step();
  EXPECT_TRUE(Frame().meshes.empty());
}

TEST_F(RenderSystemTest, AMeshThatCannotBeDrawnIsReportedAndSkipped) {
  MeshData broken = Square();
  // The extra index breaks two rules at once: seven indices are not whole triangles, and 9 lies
  // past the last vertex, 3.
  broken.indices.push_back(9);
  AddMesh("Broken", {0, 0, 0}).SetMesh(broken);
  AddMesh("Fine", {0, 0, 0});
  // Two frames, so that a warning repeated with every frame would be counted twice below.
  Step(2);
  EXPECT_EQ(Frame().meshes.size(), 1u);
  EXPECT_EQ(CountLogged(LogKind::Warning, "Mesh of \"Broken\" cannot be drawn"), 1);
}

TEST_F(RenderSystemTest, SpritesGrowWithTheirObjectAndShareOneTexturePerPicture) {
  Image pixels;
  pixels.width = 2;
  pixels.height = 1;
  pixels.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  const auto picture = std::make_shared<Sprite>(pixels);
  SceneObject& marker = World().CreateObject("Marker");
  marker.GetTransform().SetPosition({1, 2, 3});
  marker.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
  SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
  sprite.size = {0.8f, 0.6f};
  sprite.sprite = picture;
  // The twin holds the same Sprite object, not a copy with equal pixels, and the texture is shared
  // through it. The plain one has no picture and is still drawn, with an empty texture handle.
  World().CreateObject("Twin").AddComponent<SpriteRenderer>().sprite = picture;
  World().CreateObject("Plain").AddComponent<SpriteRenderer>();
  Step(3);
  ASSERT_EQ(Frame().sprites.size(), 3u);
  const SpriteDraw& draw = Frame().sprites[0];
  // The object's scale multiplies the sprite's size: 0.8 x 1.3 = 1.04 wide and 0.6 x 1.3 = 0.78
  // high.
  EXPECT_FLOAT_EQ(draw.size.x, 0.8f * 1.3f);
  EXPECT_FLOAT_EQ(draw.size.y, 0.6f * 1.3f);
  EXPECT_EQ(draw.position, (Vec3{1, 2, 3}));
  ASSERT_TRUE(draw.texture);
  EXPECT_EQ(renderer.TextureSize(draw.texture).width, 2);
  EXPECT_EQ(Frame().sprites[1].texture, draw.texture) << "one texture for the picture, made once";
  EXPECT_FALSE(Frame().sprites[2].texture);
}

TEST(BlobShadowTest, LiesOnTheGroundTurnedWithItsObjectAndFadesWithHeight) {
  BlobShadow shadow;
  shadow.size = {2, 4};
  shadow.opacity = 0.4f;
  shadow.groundHeight = 0.1f;
  shadow.fadeHeight = 4;
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 forward;
    // No value means that no shadow is drawn.
    std::optional<float> opacity;
    float yaw;
  };
  // Opacity falls linearly with height above the ground: at 2.1 the object is 2 above 0.1, half of
  // the fade height 4, so 0.4 becomes 0.2. At 5 it is 4.9 above and the shadow is gone. Being 0.03
  // below the ground still counts as standing on it, while 1.1 below does not. Yaw is measured
  // from +z towards +x.
  const Case cases[] = {
      {"standing on the road", {1, 0.1f, 2}, {0, 0, 1}, 0.4f, 0},
      {"facing +x", {1, 0.1f, 2}, {1, 0, 0}, 0.4f, 90},
      {"lifted halfway", {1, 2.1f, 2}, {0, 0, 1}, 0.2f, 0},
      {"lifted past the fade", {1, 5, 2}, {0, 0, 1}, std::nullopt, 0},
      {"settling a hair below", {1, 0.07f, 2}, {0, 0, 1}, 0.4f, 0},
      {"fallen into a hole", {1, -1, 2}, {0, 0, 1}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ShadowDraw> draw = shadow.ShadowFor(c.position, c.forward);
    ASSERT_EQ(draw.has_value(), c.opacity.has_value()) << c.name;
    if (!draw) continue;
    EXPECT_NEAR(draw->opacity, *c.opacity, 1e-5f) << c.name;
    EXPECT_NEAR(draw->yaw, c.yaw, 1e-4f) << c.name;
    // The shadow stays at the ground height however high the object is.
    EXPECT_FLOAT_EQ(draw->center.y, 0.1f) << c.name;
    EXPECT_FLOAT_EQ(draw->size.y, 4.0f) << c.name;
  }
}

TEST_F(RenderSystemTest, TheFrameTakesTheEnvironmentAndTheProvidedCameraThenTheOverlays) {
  SceneObject& sky = World().CreateObject("Sky");
  RenderEnvironment& environment = sky.AddComponent<RenderEnvironment>();
  environment.clearColor = Color::Hex(0x88CCEE);
  environment.fogStart = 10;
  environment.fogEnd = 40;
  CameraView fixed;
  fixed.position = {0, 5, -5};
  System().SetCamera(fixed);
  std::vector<std::string> order;
  // The returned number is what RemoveOverlay takes later. Overlays run in the order they were
  // added.
  const int first = System().AddOverlay([&](Renderer& r) {
    order.push_back("interface");
    r.DrawText({.text = "LEVEL 1"});
  });
  System().AddOverlay([&](Renderer&) { order.push_back("console"); });
  Step();
  EXPECT_EQ(Frame().setup.clearColor, Color::Hex(0x88CCEE));
  // The test sets no fog colour, and the fog is expected in the clear colour.
  EXPECT_EQ(Frame().setup.fog.color, Color::Hex(0x88CCEE));
  EXPECT_FLOAT_EQ(Frame().setup.fog.end, 40.0f);
  EXPECT_EQ(Frame().setup.camera.position, fixed.position);
  ASSERT_EQ(Frame().interface.size(), 1u);
  EXPECT_EQ(order, (std::vector<std::string>{"interface", "console"}));

  CameraView brain;
  brain.position = {1, 2, 3};
  System().SetCameraProvider([&]() -> std::optional<CameraView> { return brain; });
  System().RemoveOverlay(first);
  // With its only environment disabled, the frame falls back to the defaults of FrameSetup.
  environment.SetEnabled(false);
  Step();
  EXPECT_EQ(Frame().setup.camera.position, brain.position);
  EXPECT_EQ(Frame().setup.clearColor, FrameSetup{}.clearColor);
  // The console overlay still runs but draws nothing; the text came from the removed one.
  EXPECT_TRUE(Frame().interface.empty());

  System().SetCameraProvider([]() -> std::optional<CameraView> { return std::nullopt; });
  Step();
  EXPECT_EQ(Frame().setup.camera.position, fixed.position) << "no camera to give: the fixed one";
}

// The camera is chosen in order: the provider's view if it gives one, then the scene's enabled
// camera, then the fixed view from SetCamera. The three positions differ, so each check shows
// which one won.
TEST_F(RenderSystemTest, TheSceneIsSeenThroughTheMainCameraUnlessAProviderGivesOne) {
  CameraView fixed;
  fixed.position = {0, 50, 0};
  System().SetCamera(fixed);
  SceneObject& object = World().CreateObject("Main Camera");
  object.GetTransform().SetPosition({0, 12, -8});
  object.GetTransform().SetEuler({55, 0, 0});
  Camera& camera = object.AddComponent<Camera>();
  camera.fieldOfView = 45;
  Step();
  const CameraView& seen = Frame().setup.camera;
  EXPECT_NEAR(glm::distance(seen.position, Vec3(0, 12, -8)), 0.0f, 1e-5f);
  EXPECT_NEAR(AngleBetween(seen.rotation, FromEuler({55, 0, 0})), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(seen.verticalFov, 45.0f);

  CameraView tool;
  tool.position = {1, 2, 3};
  System().SetCameraProvider([&]() -> std::optional<CameraView> { return tool; });
  Step();
  EXPECT_EQ(Frame().setup.camera.position, tool.position);

  // An empty function takes the provider away. With the camera component disabled as well, only
  // the fixed view is left.
  System().SetCameraProvider({});
  camera.SetEnabled(false);
  Step();
  EXPECT_EQ(Frame().setup.camera.position, fixed.position);
}

TEST_F(RenderSystemTest, TheScreenSizeFollowsTheDrawable) {
  // Unequal sides, so that swapping width and height would be noticed.
  renderer.SetSize({600, 800});
  Step();
  EXPECT_EQ(app::ScreenWidth(), 600);
  EXPECT_EQ(app::ScreenHeight(), 800);
}

TEST_F(RenderSystemTest, NothingIsDrawnWhileTheRuntimeDoesNotDraw) {
  AddMesh("Car", {0, 0, 0});
  World().SetDrawing(false);
  // The world still steps, but not even an empty frame is presented. The later count is 2 and not
  // 4, so skipped frames are not made up for.
  Step(2);
  EXPECT_EQ(renderer.FramesPresented(), 0);
  World().SetDrawing(true);
  Step(2);
  EXPECT_EQ(renderer.FramesPresented(), 2);
}

}  // namespace
}  // namespace tl::render
