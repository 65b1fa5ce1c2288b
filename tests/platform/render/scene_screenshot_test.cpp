// A scene of renderer components seen through its main camera, run for a few frames and written to a PNG
// the way a screenshot run does it; and the window's notices reaching the components.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/camera/camera.h"
#include "platform/core/runtime.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window_runtime.h"
#include "offscreen_gl.h"
#include "support/headless_fixture.h"

namespace tl::render {
namespace {

// Notes the application notices it receives as words, in order of arrival, so that one comparison
// covers both which notices came and their sequence.
class Recorder final : public Component {
 public:
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { notices.push_back("quit"); }
  std::vector<std::string> notices;
};

class SceneScreenshotTest : public testing::HeadlessTest {
 protected:
  ~SceneScreenshotTest() override { Shutdown(); }

  // Position and scale are local: relative to the parent if one is given, otherwise the same as in
  // the world. The primitives are centred, so the position is the middle of the part.
  SceneObject& Part(const char* name, Primitive mesh, Vec3 position, Vec3 scale, Color color, SceneObject* parent = nullptr) {
    SceneObject& object = World().CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return object;
  }
};

TEST_F(SceneScreenshotTest, ASceneOfComponentsIsWrittenThroughItsMainCamera) {
  World().CreateObject("Environment").AddComponent<RenderEnvironment>().clearColor = Color::Hex(0x9ED8F5);
  SceneObject& cameraObject = World().CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, 10, -6});
  cameraObject.GetTransform().SetEuler({40, 0, 0});
  cameraObject.AddComponent<Camera>().fieldOfView = 50;
  // The plane primitive is 10 across, so a scale of 2 makes it 20 by 20; centred on z 4, it ends
  // at z 14.
  Part("Ground", Primitive::Plane, {0, 0, 4}, {2, 1, 2}, Color::Hex(0x7CC576));
  // A box 0.04 high centred at 0.02 has its top at 0.04, the height at which the car and its
  // shadow are placed.
  Part("Road", Primitive::Box, {0, 0.02f, 4}, {5, 0.04f, 20}, Color::Hex(0x4A5060));
  SceneObject& car = World().CreateObject("Car");
  car.GetTransform().SetPosition({0.5f, 0.04f, 2});
  car.GetTransform().SetEuler({0, 25, 0});
  car.AddComponent<BlobShadow>().groundHeight = 0.04f;
  Part("Body", Primitive::Box, {0, 0.5f, 0}, {1.5f, 0.6f, 3}, Color::Hex(0xFF5A5F), &car);
  Part("Cabin", Primitive::Capsule, {0, 0.9f, -0.2f}, {1.1f, 0.4f, 1.1f}, Color::Hex(0xFFB3B5), &car);
  SceneObject& marker = World().CreateObject("Marker", &car);
  marker.GetTransform().SetLocalPosition({0, 2, 0});
  marker.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
  SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
  sprite.round = true;
  sprite.size = {0.6f, 0.6f};

  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  Window& window = *gl.window;
  GlRenderer& renderer = *gl.renderer;
  std::string error;
  const std::string path = (std::filesystem::current_path() / "scene_screenshot.png").string();
  // A picture left by an earlier run would otherwise satisfy the check that the file exists.
  std::filesystem::remove(path);
  ASSERT_TRUE(RenderFramesToPng(World(), window, renderer, 3, frameStep, path, error)) << error;
  // The GL renderer is local to this test and dies before the fixture shuts the world down.
  // Detaching it here keeps the scene from handing its meshes to a destroyed renderer.
  RenderSystem::Of(World()).SetRenderer(nullptr);
  EXPECT_TRUE(std::filesystem::exists(path));

  Image image;
  ASSERT_TRUE(LoadImageFile(path, image, error)) << error;
  ASSERT_EQ(image.width, 540);
  // The car sits in the middle of the picture: red there, and the sky's colour beyond the ground at the top.
  const auto pixel = [&](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
  // Searches 200 by 400 pixels, 80,000 in all, and asks for 2.5 percent of them. Before lighting,
  // the body's green is 90 and passes the limit of 140, while the sky's red of 158 and the
  // ground's of 124 stay under 180.
  int red = 0;
  for (int y = 300; y < 700; ++y)
    for (int x = 170; x < 370; ++x)
      if (pixel(x, y)[0] > 180 && pixel(x, y)[1] < 140) ++red;
  EXPECT_GT(red, 2000);
  // The camera looks 40 degrees down with a field of view of 50, so the top edge points 15 degrees
  // below the horizon. It would meet the ground about 37 ahead, but the plane ends 20 ahead, which
  // leaves the clear colour with its blue of 245.
  EXPECT_GT(pixel(270, 5)[2], 200) << "sky blue at the top";
}

// The return value says whether quitting was requested, so pausing and resuming give false. Four
// deliveries leave three notices, because the empty one reaches no handler.
TEST_F(SceneScreenshotTest, WindowNoticesReachEveryComponent) {
  Recorder& recorder = World().CreateObject("Listener").AddComponent<Recorder>();
  EXPECT_FALSE(DeliverWindowEvents({.paused = true}, World()));
  EXPECT_FALSE(DeliverWindowEvents({.resumed = true}, World()));
  EXPECT_FALSE(DeliverWindowEvents({}, World()));
  EXPECT_TRUE(DeliverWindowEvents({.quitRequested = true}, World()));
  EXPECT_EQ(recorder.notices, (std::vector<std::string>{"paused", "resumed", "quit"}));
}

}  // namespace
}  // namespace tl::render
