// Renders a small road scene with an interface on the real GL renderer through SDL's offscreen driver
// (Mesa's software rasteriser, no display needed) and checks the picture without golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "offscreen_gl.h"
#include "platform/render/sample_governor.h"

namespace tl::render {
namespace {

constexpr Color kSky = Color::Hex(0xA8D8F0);
constexpr Color kPanel = Color::Hex(0x1E2A4A, 0.85f);
constexpr ScreenRect kLevelLabel{0, 40, 540, 70};

Mat4 Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) { return ComposeTRS(position, FromEuler(eulerDegrees), scale); }

void DrawScene(Renderer& renderer) {
  FrameSetup setup;
  setup.clearColor = kSky;
  setup.fog = {kSky, 18, 45};
  setup.camera.position = {0, 13, -8};
  setup.camera.rotation = FromEuler({58, 0, 0});
  setup.camera.verticalFov = 50;
  renderer.BeginFrame(setup);

  const auto mesh = [&](Primitive kind, Vec3 position, Vec3 euler, Vec3 scale, Color color) {
    renderer.DrawMesh({renderer.PrimitiveMesh(kind), Place(position, euler, scale), color});
  };
  mesh(Primitive::Plane, {0, 0, 4}, {0, 0, 0}, {4, 1, 4}, Color::Hex(0x7CC576));      // grass
  mesh(Primitive::Box, {0, 0.02f, 4}, {0, 0, 0}, {6, 0.04f, 40}, Color::Hex(0x4A5060));  // road
  for (float side : {-3.1f, 3.1f}) mesh(Primitive::Box, {side, 0.08f, 4}, {0, 0, 0}, {0.25f, 0.16f, 40}, Color::Hex(0xF2F2F2));
  for (int i = 0; i < 8; ++i) mesh(Primitive::Box, {0, 0.05f, -6.0f + i * 3.0f}, {0, 0, 0}, {0.18f, 0.02f, 1.4f}, Color::Hex(0xFFFFFF));

  // A truck: body, cab and wheels, with its shadow.
  const Vec3 truck{-1.4f, 0.04f, 6};  // standing on the road
  renderer.DrawShadow({.center = truck, .size = {2.6f, 5.2f}, .opacity = 0.45f});
  mesh(Primitive::Box, truck + Vec3{0, 0.85f, -0.4f}, {0, 0, 0}, {1.8f, 1.0f, 2.8f}, Color::Hex(0xFF8A3D));
  mesh(Primitive::Box, truck + Vec3{0, 1.2f, 1.55f}, {0, 0, 0}, {1.7f, 1.5f, 1.1f}, Color::Hex(0xFFD447));
  for (float x : {-0.9f, 0.9f})
    for (float z : {-1.2f, 1.3f}) mesh(Primitive::Cylinder, truck + Vec3{x, 0.35f, z}, {0, 0, 90}, {0.7f, 0.15f, 0.7f}, Color::Hex(0x2B2B33));

  // A car with a round roof.
  const Vec3 car{1.5f, 0.04f, 0.5f};
  renderer.DrawShadow({.center = car, .size = {2.3f, 4.0f}, .yaw = 20, .opacity = 0.45f});
  mesh(Primitive::Box, car + Vec3{0, 0.55f, 0}, {0, 20, 0}, {1.5f, 0.6f, 3.0f}, Color::Hex(0x3D8BFF));
  mesh(Primitive::Capsule, car + Vec3{0, 0.95f, -0.1f}, {90, 20, 0}, {1.2f, 0.8f, 0.6f}, Color::Hex(0x9CC7FF));

  // Poles and a ball.
  for (float z : {-2.0f, 3.0f, 8.0f}) {
    mesh(Primitive::Cylinder, {3.8f, 1.0f, z}, {0, 0, 0}, {0.3f, 1.0f, 0.3f}, Color::Hex(0xE8475F));
    mesh(Primitive::Sphere, {3.8f, 2.15f, z}, {0, 0, 0}, {0.45f, 0.45f, 0.45f}, Color::Hex(0xFFFFFF));
  }

  // The rope from the truck to the hook on the car, sagging a little.
  std::array<Vec3, 16> rope;
  const Vec3 from = truck + Vec3{0, 1.1f, -1.8f};
  const Vec3 to = car + Vec3{0, 0.9f, 1.2f};
  for (std::size_t i = 0; i < rope.size(); ++i) {
    const float t = static_cast<float>(i) / (rope.size() - 1);
    rope[i] = glm::mix(from, to, t) - Vec3{0, 0.6f * std::sin(t * kPi), 0};
  }
  renderer.DrawRope(rope, 0.09f, Color::Hex(0xF5E6C8));
  renderer.DrawSprite({.position = to + Vec3{0, 0.6f, 0}, .size = {0.9f, 0.9f}, .color = Color::Hex(0xFFFFFF, 0.9f), .round = true});
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 0.52f;
    renderer.DrawParticle({.position = car + Vec3{std::cos(a) * 1.4f, 1.6f + 0.3f * std::sin(a * 3), std::sin(a) * 1.4f},
                           .size = 0.35f, .color = Color::Hex(0xFFE066)});
  }

  // The interface: level label on a rounded panel, a money pill, a progress bar and a button.
  renderer.DrawRect({.rect = {150, 40, 240, 70}, .color = kPanel, .cornerRadius = 35});
  renderer.DrawText({.text = "LEVEL 1", .box = kLevelLabel, .size = 40, .color = Color{},
                     .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle});
  renderer.DrawRect({.rect = {400, 130, 124, 48}, .color = Color::Hex(0xFFFFFF, 0.92f), .cornerRadius = 24,
                     .borderWidth = 3, .borderColor = Color::Hex(0xF5B700)});
  renderer.DrawText({.text = "1 250", .box = {400, 130, 124, 48}, .size = 26, .color = Color::Hex(0x1E2A4A),
                     .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle});
  renderer.DrawRect({.rect = {90, 800, 360, 24}, .color = Color::Hex(0x000000, 0.25f), .cornerRadius = 12});
  renderer.DrawImage({.rect = {90, 800, 360, 24}, .tint = Color::Hex(0x4CD964), .fill = 0.6f, .cornerRadius = 12});
  renderer.DrawRect({.rect = {126, 852, 300, 84}, .color = Color::Hex(0x000000, 0.25f), .cornerRadius = 42, .softness = 10});
  renderer.DrawRect({.rect = {120, 840, 300, 84}, .color = Color::Hex(0x4CD964), .cornerRadius = 42});
  renderer.DrawText({.text = "HOLD TO PULL", .box = {120, 840, 300, 84}, .size = 34, .color = Color{},
                     .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle});
  renderer.EndFrame();
}

int Differing(const Image& image, ScreenRect area, Color background) {
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      const int d = std::abs(p[0] - static_cast<int>(background.r * 255)) + std::abs(p[1] - static_cast<int>(background.g * 255)) +
                    std::abs(p[2] - static_cast<int>(background.b * 255));
      if (d > 24) ++count;
    }
  }
  return count;
}

Color PixelAt(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

TEST(ScreenshotTest, RendersThePortraitSceneWithItsInterfaceToAPng) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  Window& window = *gl.window;
  GlRenderer& renderer = *gl.renderer;
  std::string error;
  ASSERT_EQ(renderer.Size().width, 540);
  ASSERT_EQ(renderer.Size().height, 960);

  DrawScene(renderer);  // a first frame fills the text cache; the second is the one kept
  renderer.CaptureNextFrame();
  DrawScene(renderer);
  Image image;
  ASSERT_TRUE(renderer.TakeCapture(image));
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  const std::string path = (std::filesystem::current_path() / "render_screenshot.png").string();
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 10'000u);
  std::cout << "screenshot: " << path << " (" << window.VideoDriver() << ", " << renderer.Samples() << "x MSAA)\n";

  // Not blank: much of the picture differs from the sky colour the frame was cleared with.
  EXPECT_GT(Differing(image, {0, 0, 540, 960}, kSky), 540 * 960 / 3);
  // The label's white letters stand out from the dark panel behind them.
  const Color panel = PixelAt(image, 165, 75);
  EXPECT_GT(Differing(image, {190, 50, 160, 50}, panel), 400);
  EXPECT_LT(panel.r + panel.g + panel.b, 1.2f) << "the panel is dark";
}

// `draw`'s picture with `samples` (the second frame, once the shaders are built).
void DrawnAt(int samples, void (*draw)(Renderer&), Image& picture) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl, samples));
  draw(*gl.renderer);
  gl.renderer->CaptureNextFrame();
  draw(*gl.renderer);
  ASSERT_TRUE(gl.renderer->TakeCapture(picture));
  EXPECT_EQ(gl.renderer->Samples(), samples);
}

// The same scene with four samples and with none: the two differ along the edges of the meshes, and only there.
TEST(ScreenshotTest, SamplesSmoothTheEdgesOfTheMeshesAndNothingElse) {
  Image pictures[2];
  ASSERT_NO_FATAL_FAILURE(DrawnAt(4, DrawScene, pictures[0]));
  ASSERT_NO_FATAL_FAILURE(DrawnAt(0, DrawScene, pictures[1]));
  int edges = 0;
  for (std::size_t i = 0; i < pictures[0].rgba.size(); i += 4) {
    int difference = 0;
    for (std::size_t c = 0; c < 3; ++c) difference = std::max(difference, std::abs(pictures[0].rgba[i + c] - pictures[1].rgba[i + c]));
    edges += difference > 16 ? 1 : 0;
  }
  EXPECT_GT(edges, 1000) << "the edges are smoothed";
  EXPECT_LT(edges, 540 * 960 / 20) << "the rest is the same picture";
}

/// Brightness of a pixel, 0 to 255.
int Brightness(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

/// The pixel is the same in both pictures, but for a channel rounded the other way (a texture and the
/// window's framebuffer may round a few pixels apart).
bool Alike(const Image& a, const Image& b, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
  for (std::size_t c = 0; c < 3; ++c) {
    if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > 1) return false;
  }
  return true;
}

/// A tilted light panel and a dark wheel face-on against a dark sky, an opaque button with a label over them.
void DrawHardEdges(Renderer& renderer) {
  FrameSetup setup;
  setup.clearColor = Color::Hex(0x202838);
  setup.vignette = 0;
  setup.camera.position = {0, 0, -12};
  renderer.BeginFrame(setup);
  renderer.DrawMesh({renderer.PrimitiveMesh(Primitive::Box), Place({-0.5f, 0.5f, 0}, {0, 0, 11}, {4, 5, 0.5f}), Color::Hex(0xF0E0B0)});
  renderer.DrawMesh({renderer.PrimitiveMesh(Primitive::Cylinder), Place({1.6f, -2.6f, -1}, {90, 0, 0}, {2, 0.3f, 2}), Color::Hex(0x8090A0)});
  renderer.DrawRect({.rect = {120, 840, 300, 84}, .color = Color::Hex(0x4CD964), .cornerRadius = 42});
  renderer.DrawText({.text = "HOLD TO PULL", .box = {120, 840, 300, 84}, .size = 34, .color = Color{},
                     .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle});
  renderer.EndFrame();
}

// The edge smoothing filter against no antialiasing: it changes pixels only where the plain picture has an
// edge, makes the steps along those edges smaller, and leaves flat areas and the interface as they were.
TEST(ScreenshotTest, EdgeSmoothingBlendsAlongEdgesAndLeavesTheRestAlone) {
  Image pictures[2];
  ASSERT_NO_FATAL_FAILURE(DrawnAt(kEdgeSmoothing, DrawHardEdges, pictures[0]));
  ASSERT_NO_FATAL_FAILURE(DrawnAt(0, DrawHardEdges, pictures[1]));
  const Image& smooth = pictures[0];
  const Image& plain = pictures[1];
  int changed = 0, changedOffEdges = 0, flat = 0, flatChanged = 0;
  double plainSteps = 0, smoothSteps = 0;
  for (int y = 1; y + 1 < plain.height; ++y) {
    for (int x = 1; x + 1 < plain.width; ++x) {
      int darkest = 255, brightest = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          darkest = std::min(darkest, Brightness(plain, x + dx, y + dy));
          brightest = std::max(brightest, Brightness(plain, x + dx, y + dy));
        }
      }
      const bool same = Alike(plain, smooth, x, y);
      changed += same ? 0 : 1;
      changedOffEdges += !same && brightest - darkest < 5 ? 1 : 0;  // well below what the filter takes for an edge
      flat += brightest == darkest ? 1 : 0;
      flatChanged += !same && brightest == darkest ? 1 : 0;
      const auto step = [](int a, int b) { return static_cast<double>((a - b) * (a - b)); };
      plainSteps += step(Brightness(plain, x + 1, y), Brightness(plain, x, y)) + step(Brightness(plain, x, y + 1), Brightness(plain, x, y));
      smoothSteps += step(Brightness(smooth, x + 1, y), Brightness(smooth, x, y)) + step(Brightness(smooth, x, y + 1), Brightness(smooth, x, y));
    }
  }
  EXPECT_GT(changed, 1000) << "the outlines of the panel and the wheel are smoothed";
  EXPECT_EQ(changedOffEdges, 0);
  EXPECT_GT(flat, 540 * 960 / 2);
  EXPECT_EQ(flatChanged, 0);
  EXPECT_LT(smoothSteps, plainSteps * 0.8) << "steps across the outlines are smaller";
  // The button's straight middle, its label included: drawn after the filter, the same pixels.
  int button = 0;
  for (int y = 850; y < 914; ++y) {
    for (int x = 170; x < 370; ++x) {
      button += Alike(plain, smooth, x, y) ? 0 : 1;
    }
  }
  EXPECT_EQ(button, 0);
  std::string error;
  EXPECT_TRUE(WritePng((std::filesystem::current_path() / "render_edges_smoothed.png").string(), smooth, error)) << error;
  EXPECT_TRUE(WritePng((std::filesystem::current_path() / "render_edges_plain.png").string(), plain, error)) << error;
}

/// A light, even sky under a strong vignette, with an opaque white square in a corner of the interface.
void DrawVignette(Renderer& renderer) {
  FrameSetup setup;
  setup.clearColor = Color::Hex(0xC0C8D0);
  setup.vignette = 0.6f;
  renderer.BeginFrame(setup);
  renderer.DrawRect({.rect = {0, 0, 60, 60}, .color = Color::Hex(0xFFFFFF)});
  renderer.EndFrame();
}

// The edge pass paints the vignette itself: the same darkened corners as without it, the centre untouched
// and the interface on top of it.
TEST(ScreenshotTest, TheVignetteIsTheSameWithEdgeSmoothingAndUnderTheInterface) {
  Image pictures[2];
  ASSERT_NO_FATAL_FAILURE(DrawnAt(kEdgeSmoothing, DrawVignette, pictures[0]));
  ASSERT_NO_FATAL_FAILURE(DrawnAt(0, DrawVignette, pictures[1]));
  // Blending rounds in 8 bits where the pass computes in floating point: a channel or two apart at most.
  int most = 0;
  for (std::size_t i = 0; i < pictures[0].rgba.size(); ++i) most = std::max(most, std::abs(pictures[0].rgba[i] - pictures[1].rgba[i]));
  EXPECT_LE(most, 2);
  for (const Image& picture : pictures) {
    EXPECT_LT(Brightness(picture, 530, 950) + 40, Brightness(picture, 270, 480)) << "a darkened corner";
    EXPECT_EQ(Brightness(picture, 270, 480), Brightness(picture, 270, 470)) << "an even centre";
    EXPECT_EQ(Brightness(picture, 5, 5), 255) << "the interface over the vignette";
  }
}

// A translucent rectangle is filled plainly inside and shaped along its edge, piece by piece: the pieces meet
// without a seam or a gap, so its inside is one colour, it is as symmetric as its shape and its feathered edge
// rises steadily from the outside in.
TEST(ScreenshotTest, ARectangleIsOneShapeFromItsEdgeToItsInside) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl, 0));
  FrameSetup setup;
  setup.clearColor = Color::Hex(0x000000);
  setup.vignette = 0;
  gl.renderer->BeginFrame(setup);
  const Color white = Color::Hex(0xFFFFFF, 0.5f);
  gl.renderer->DrawRect({.rect = {60, 100, 420, 300}, .color = white, .cornerRadius = 48, .borderWidth = 5,
                         .borderColor = Color::Hex(0xF5B700)});
  gl.renderer->DrawRect({.rect = {60, 560, 420, 300}, .color = white, .cornerRadius = 30, .softness = 16});
  gl.renderer->CaptureNextFrame();
  gl.renderer->EndFrame();
  Image image;
  ASSERT_TRUE(gl.renderer->TakeCapture(image));
  for (const int top : {100, 560}) {
    const int inside = Brightness(image, 270, top + 150);
    EXPECT_NEAR(inside, 128, 2);
    int uneven = 0, lopsided = 0;
    for (int y = top - 30; y < top + 330; ++y) {
      for (int x = 30; x < 510; ++x) {
        const bool deepInside = x >= 120 && x < 420 && y >= top + 60 && y < top + 240;
        uneven += deepInside && Brightness(image, x, y) != inside ? 1 : 0;
        lopsided += std::abs(Brightness(image, x, y) - Brightness(image, 539 - x, y)) > 1 ? 1 : 0;
        lopsided += std::abs(Brightness(image, x, y) - Brightness(image, x, 2 * top + 299 - y)) > 1 ? 1 : 0;
      }
    }
    EXPECT_EQ(uneven, 0) << "the rectangle at " << top;
    EXPECT_EQ(lopsided, 0) << "the rectangle at " << top;
  }
  // Across the feathered edge, through a side and through a corner.
  for (const int y : {710, 575}) {
    for (int x = 31; x <= 270; ++x) EXPECT_GE(Brightness(image, x, y), Brightness(image, x - 1, y)) << x << ", " << y;
  }
  for (int y = 531; y <= 710; ++y) EXPECT_GE(Brightness(image, 270, y), Brightness(image, 270, y - 1)) << y;
}

// A flat face is lit once a corner and only its highlight, rim and fog worked out at each pixel: the same
// picture as a face whose normals differ a hair between corners, lit all the way at each pixel.
TEST(ScreenshotTest, AFlatFaceIsLitAsASmoothOne) {
  const auto draw = [](float bend, Image& picture) {
    OffscreenGl gl;
    ASSERT_TRUE(OpenOffscreenGl(gl, 0));
    GlRenderer& renderer = *gl.renderer;
    const Vec3 up{0, 1, 0};
    const MeshData square{.positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                          .normals = {up, up, up, glm::normalize(up + Vec3{bend, 0, 0})},
                          .colors = {Color::Hex(0xE0C070), Color::Hex(0x70A0E0), Color::Hex(0xE0C070), Color::Hex(0x70A0E0)},
                          .indices = {0, 2, 1, 0, 3, 2}};
    const MeshHandle mesh = renderer.CreateMesh(square);
    ASSERT_TRUE(mesh);
    for (int frame = 0; frame < 2; ++frame) {
      FrameSetup setup;
      setup.clearColor = Color::Hex(0x000000);
      setup.vignette = 0;
      setup.fog = {Color::Hex(0x000000), 6, 30};
      setup.camera.position = {0, 5, -9};
      setup.camera.rotation = FromEuler({30, 0, 0});
      renderer.BeginFrame(setup);
      renderer.DrawMesh({mesh, Place({0, 0, 2}, {0, 25, 0}, {6, 1, 8}), Color{}});
      renderer.DrawMesh({mesh, Place({0, 2, 1}, {-60, 0, 0}, {1.5f, 1, 1.5f}), Color{}});
      if (frame == 1) renderer.CaptureNextFrame();
      renderer.EndFrame();
    }
    ASSERT_TRUE(renderer.TakeCapture(picture));
  };
  Image flat, smooth;
  ASSERT_NO_FATAL_FAILURE(draw(0.0f, flat));
  ASSERT_NO_FATAL_FAILURE(draw(1e-5f, smooth));
  int most = 0, lit = 0;
  for (std::size_t i = 0; i < flat.rgba.size(); ++i) {
    most = std::max(most, std::abs(flat.rgba[i] - smooth.rgba[i]));
    lit += i % 4 != 3 && flat.rgba[i] > 40 ? 1 : 0;
  }
  EXPECT_LE(most, 1);
  EXPECT_GT(lit, 540 * 960 / 4) << "the faces cover much of the picture";
}

// A red wall straight ahead, beyond the fog's end: sky-coloured in fog, red without it.
TEST(ScreenshotTest, FogHidesWhatLiesBeyondItsEndAndOnlyWhenThereIsFog) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl, 0));
  GlRenderer& renderer = *gl.renderer;
  const auto centre = [&](bool fog) {
    FrameSetup setup;
    setup.clearColor = kSky;
    setup.vignette = 0;
    if (fog) setup.fog = {kSky, 5, 20};
    setup.camera.position = {0, 1, -10};
    renderer.BeginFrame(setup);
    renderer.DrawMesh({renderer.PrimitiveMesh(Primitive::Box), Place({0, 1, 30}, {0, 0, 0}, {40, 20, 1}), Color::Hex(0xFF0000)});
    renderer.CaptureNextFrame();
    renderer.EndFrame();
    Image image;
    EXPECT_TRUE(renderer.TakeCapture(image));
    return PixelAt(image, 270, 480);
  };
  const Color fogged = centre(true);
  const Color clear = centre(false);
  EXPECT_NEAR(fogged.r, kSky.r, 0.05f);
  EXPECT_NEAR(fogged.b, kSky.b, 0.05f);
  EXPECT_GT(clear.r, 0.6f);
  EXPECT_LT(clear.b, 0.2f);
}

// Where interface draws land, read back pixel by pixel: clipping (the scissor box counts from the bottom),
// fill fractions in both directions and rounded corners.
TEST(ScreenshotTest, InterfaceDrawsLandWhereTheyWereAskedFor) {
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  GlRenderer& renderer = *gl.renderer;

  FrameSetup setup;
  setup.clearColor = Color::Hex(0x000000);
  setup.vignette = 0;
  renderer.BeginFrame(setup);
  renderer.PushClip({0, 0, 100, 100});
  renderer.DrawRect({.rect = {0, 0, 300, 300}, .color = Color::Hex(0xFF0000)});
  renderer.PopClip();
  renderer.DrawImage({.rect = {100, 400, 200, 50}, .tint = Color::Hex(0x00FF00), .fill = 0.5f});
  renderer.DrawImage({.rect = {100, 500, 50, 200}, .tint = Color::Hex(0x0000FF), .fill = 0.25f,
                       .fillDirection = FillDirection::BottomToTop});
  renderer.DrawRect({.rect = {300, 700, 200, 200}, .color = Color::Hex(0xFFFFFF), .cornerRadius = 60});
  renderer.CaptureNextFrame();
  renderer.EndFrame();
  Image image;
  ASSERT_TRUE(renderer.TakeCapture(image));

  struct Probe {
    const char* what;
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {"inside the clip", 50, 50, Color::Hex(0xFF0000)},
      {"right of the clip", 150, 50, Color::Hex(0x000000)},
      {"below the clip", 50, 150, Color::Hex(0x000000)},
      {"filled half of the bar", 150, 425, Color::Hex(0x00FF00)},
      {"empty half of the bar", 250, 425, Color::Hex(0x000000)},
      {"bottom quarter of the column", 125, 680, Color::Hex(0x0000FF)},
      {"top of the column", 125, 520, Color::Hex(0x000000)},
      {"middle of the rounded square", 400, 800, Color::Hex(0xFFFFFF)},
      {"its cut-off corner", 303, 703, Color::Hex(0x000000)},
  };
  for (const Probe& probe : probes) {
    const Color seen = PixelAt(image, probe.x, probe.y);
    EXPECT_NEAR(seen.r, probe.expected.r, 0.05f) << probe.what;
    EXPECT_NEAR(seen.g, probe.expected.g, 0.05f) << probe.what;
    EXPECT_NEAR(seen.b, probe.expected.b, 0.05f) << probe.what;
  }
}

/// The process's resident memory in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The offscreen driver's swap presents nothing and waits for nothing; frames queued unfinished keep every
// buffer they drew with, most of a megabyte a frame. Memory must stay flat over a screenshot run's frames.
TEST(ScreenshotTest, FramesThatAreNeverShownDoNotPileUpMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer holds freed memory back in quarantine, so resident memory grows anyway";
#endif
  OffscreenGl gl;
  ASSERT_TRUE(OpenOffscreenGl(gl));
  for (int frame = 0; frame < 20; ++frame) DrawScene(*gl.renderer);  // caches and the driver's pools filled
  const std::size_t before = ResidentBytes();
  constexpr int kFrames = 60;
  for (int frame = 0; frame < kFrames; ++frame) DrawScene(*gl.renderer);
  const double grownMiB = (static_cast<double>(ResidentBytes()) - static_cast<double>(before)) / (1024.0 * 1024.0);
  EXPECT_LT(grownMiB, 16.0) << "over " << kFrames << " frames on " << gl.window->VideoDriver();
}

TEST(ScreenshotTest, AWindowForAPlayerRefusesToOpenWithoutADisplay) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr || std::string(std::getenv("SDL_VIDEODRIVER")) != "offscreen") {
    GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  }
  std::string error;
  EXPECT_EQ(Window::Open(WindowSettings{}, error), nullptr);
  EXPECT_NE(error.find("No display"), std::string::npos) << error;
  EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
}

}  // namespace
}  // namespace tl::render
