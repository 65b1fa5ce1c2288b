// Frames per second of the GL renderer at 540 × 960 on this machine's renderer (SDL's offscreen driver,
// Mesa's software rasteriser here), and the CPU cost of building one frame's draw list without a GPU.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"

namespace tl::render {
namespace {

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
  for (int i = 1; i < kMeshes; ++i) {
    const float x = static_cast<float>(i % 10) - 4.5f;
    const float z = static_cast<float>(i / 10) * 1.2f - 4.0f;
    const Quat spin = FromEuler({0, static_cast<float>((i * 37 + frame) % 360), 0});
    renderer.DrawMesh({renderer.PrimitiveMesh(kinds[i % 4]), ComposeTRS({x, 0.4f, z}, spin, {0.6f, 0.6f, 0.6f}),
                       Color::Hex(0x3D8BFF + static_cast<unsigned>(i) * 0x010203u)});
    if (i % 20 == 0) renderer.DrawShadow({.center = {x, 0.01f, z}, .size = {1, 1.6f}});
  }
  std::array<Vec3, kRopePoints> points;
  for (int r = 0; r < kRopes; ++r) {
    for (int p = 0; p < kRopePoints; ++p) {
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
  settings.vsync = false;
  settings.multisamples = static_cast<int>(state.range(0));
  std::string error;
  const auto window = Window::Open(settings, error);
  const auto renderer = window ? GlRenderer::Create(*window, error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    BuildFrame(*renderer, frame++);
    renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(window->VideoDriver() + ", " + std::to_string(window->Multisamples()) + "x MSAA");
}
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

}  // namespace
}  // namespace tl::render
