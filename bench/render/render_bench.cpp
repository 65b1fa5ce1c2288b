// Frames per second of the GL renderer at 540 × 960 on this machine's renderer (SDL's offscreen driver,
// Mesa's software rasteriser here), and the CPU cost of building one frame's draw list without a GPU.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/runtime.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace tl::render {
namespace {

// Times drawing in three ways: BuildFrame's frame through a GL window, the same calls into a null
// renderer, and a scene of objects walked by the render system. BuildFrame takes the frame number,
// so spins, rope sway and one label change from call to call. The first two benchmarks share that
// function, so the gap between them is the cost of the GL side. The mesh count sizes the drawn
// frame and the scene alike.
constexpr int kMeshes = 200;
constexpr int kRopes = 4;
constexpr int kRopePoints = 40;

// A busy level: a road of boxes, rows of cars and poles, four swinging ropes, an interface with labels.
void BuildFrame(Renderer& renderer, int frame) {
  FrameSetup setup;
  setup.camera.position = {0, 14, -9};
  setup.camera.rotation = FromEuler({55, 0, 0});
  setup.fog = {setup.clearColor, 20, 50};
  renderer.BeginFrame(setup);
  const Primitive kinds[] = {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule};
  renderer.DrawMesh({renderer.PrimitiveMesh(Primitive::Plane), ComposeTRS({0, 0, 5}, kIdentity, {4, 1, 4}), Color::Hex(0x7CC576)});
  // Starts at 1 because the ground plane is already one mesh, which makes 200 in all.
  for (int i = 1; i < kMeshes; ++i) {
    // Ten columns, with the row from integer division: i = 57 lands at x = 7 - 4.5 = 2.5, z = 5 *
    // 1.2 - 4 = 2.
    const float x = static_cast<float>(i % 10) - 4.5f;
    const float z = static_cast<float>(i / 10) * 1.2f - 4.0f;
    const Quat spin = FromEuler({0, static_cast<float>((i * 37 + frame) % 360), 0});
    renderer.DrawMesh({renderer.PrimitiveMesh(kinds[i % 4]), ComposeTRS({x, 0.4f, z}, spin, {0.6f, 0.6f, 0.6f}),
                       Color::Hex(0x3D8BFF + static_cast<unsigned>(i) * 0x010203u)});
    // Nine shadows, for i = 20 to 180, lifted 0.01 so they don't share the ground plane's depth.
    if (i % 20 == 0) renderer.DrawShadow({.center = {x, 0.01f, z}, .size = {1, 1.6f}});
  }
  std::array<Vec3, kRopePoints> points;
  for (int r = 0; r < kRopes; ++r) {
    for (int p = 0; p < kRopePoints; ++p) {
      // Dividing by one less than the count makes t reach 1 at point 39, so each rope spans z = -3
      // to 7 and sags from 1.2 to about 0.7 halfway.
      const float t = static_cast<float>(p) / (kRopePoints - 1);
      points[p] = {static_cast<float>(r) * 2.5f - 3.75f + std::sin(t * 6 + frame * 0.1f) * 0.4f, 1.2f - std::sin(t * kPi) * 0.5f, t * 10 - 3};
    }
    renderer.DrawRope(points, 0.08f, Color::Hex(0xF5E6C8));
  }
  renderer.DrawSprite({.position = {0, 2, 2}, .size = {0.8f, 0.8f}, .round = true});
  renderer.DrawRect({.rect = {150, 40, 240, 70}, .color = Color::Hex(0x1E2A4A, 0.85f), .cornerRadius = 35});
  renderer.DrawText({.text = "LEVEL " + std::to_string(1 + frame % 3), .box = {150, 40, 240, 70}, .size = 40,
                     .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle});
  renderer.DrawText({.text = "1 250", .box = {400, 130, 124, 48}, .size = 26, .align = TextAlign::Right});
  renderer.DrawText({.text = "Drag each hook onto a car, then hold to pull them all home.", .box = {40, 700, 460, 120},
                     .size = 30, .align = TextAlign::Center, .wrap = true});
  renderer.DrawRect({.rect = {120, 840, 300, 84}, .color = Color::Hex(0x4CD964), .cornerRadius = 42});
  renderer.DrawText({.text = "CONTINUE", .box = {120, 840, 300, 84}, .size = 34, .align = TextAlign::Center,
                     .verticalAlign = VerticalAlign::Middle});
  renderer.EndFrame();
}

void BM_GlFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps an existing choice (a display under Xvfb)
  WindowSettings settings;
  settings.requireDisplay = false;
  // With vsync on, a frame could wait for the display's refresh, and the rate would be the
  // monitor's.
  settings.vsync = false;
  settings.multisamples = static_cast<int>(state.range(0));
  std::string error;
  const auto window = Window::Open(settings, error);
  // Both steps report through the same error string, so one null check covers them. The window is
  // declared first and therefore outlives the renderer made from it.
  const auto renderer = window ? GlRenderer::Create(*window, error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    BuildFrame(*renderer, frame++);
    // GL commands can return before they are carried out, so Finish belongs inside the timed loop.
    renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(window->VideoDriver() + ", " + std::to_string(renderer->Samples()) + "x MSAA");
}
// Real time also makes the fps counter a rate per wall second; CPU time would miss rasterising
// done on other threads.
BENCHMARK(BM_GlFrame)->ArgName("msaa")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NullDrawList(benchmark::State& state) {
  NullRenderer renderer;
  int frame = 0;
  for (auto _ : state) {
    BuildFrame(renderer, frame++);
    benchmark::DoNotOptimize(renderer.CurrentList().meshes.data());
  }
}
BENCHMARK(BM_NullDrawList)->Unit(benchmark::kMicrosecond);

// The render system's walk over a scene of 200 mesh renderers (vehicles of a few parts each, with shadows and
// markers), building the frame's draw list for the null renderer.
void BM_SceneDrawList(benchmark::State& state) {
  // Outside the block so that it outlives the runtime, whose render system is given its address.
  NullRenderer renderer;
  {
    Runtime runtime;
    RenderSystem& system = RenderSystem::Of(runtime);
    system.SetRenderer(&renderer);
    // 200 / 4 = 50 vehicles, each a body and three parts with a mesh renderer; every fifth one
    // also gets a marker.
    for (int vehicle = 0; vehicle < kMeshes / 4; ++vehicle) {
      SceneObject& body = runtime.CreateObject("Vehicle");
      body.GetTransform().SetPosition({static_cast<float>(vehicle % 10) - 4.5f, 0.5f, static_cast<float>(vehicle / 10) * 3.0f});
      body.AddComponent<MeshRenderer>().color = Color::Hex(0x3D8BFF);
      body.AddComponent<BlobShadow>();
      for (int part = 0; part < 3; ++part) {
        SceneObject& child = runtime.CreateObject("Part", &body);
        child.GetTransform().SetLocalPosition({0, 0.5f, static_cast<float>(part) - 1.0f});
        child.AddComponent<MeshRenderer>().mesh = Primitive::Cylinder;
      }
      if (vehicle % 5 == 0) runtime.CreateObject("Marker", &body).AddComponent<SpriteRenderer>().round = true;
    }
    // One whole frame runs untimed, so first-frame work stays out of the figures; the loop then
    // repeats the draw alone.
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) {
      system.Draw();
      benchmark::DoNotOptimize(renderer.CurrentList().meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(renderer.CurrentList().meshes.size());
    system.SetRenderer(nullptr);
  }
}
BENCHMARK(BM_SceneDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl::render
