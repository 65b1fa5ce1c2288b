// The ground's rebuild: eight holes of 32 points cut out of the outline, the mesh handed to the collider and
// the visible ground.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/hazards/ground_with_holes.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/geometry/polygon_collider_2d.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"

namespace tl {
namespace {

// Times a frame in which one hole has moved and the ground must be cut again. The benchmark wires
// the outline, the holes, the collider and the visible surface together between BeginBuild and
// EndBuild, with Circle supplying the shape of each hole, then shifts the first hole before every
// timed frame.
PolygonPath Circle(float radius, int points) {
  PolygonPath path;
  for (int i = 0; i < points; ++i) {
    // Dividing by the point count leaves the path open: 32 points stand 11.25 degrees apart and
    // the last is at 348.75, so the first is not repeated.
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
    path.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return path;
}

void BM_GroundRebuildEightHoles(benchmark::State& state) {
  log::SetStderr(false);
  Runtime runtime;
  SceneObject& root = runtime.BeginBuild("ground");
  auto& ground = root.AddComponent<game::GroundWithHoles>();
  auto& outline = root.AddComponent<PolygonCollider2D>();
  outline.SetPathCount(1);
  outline.SetPath(0, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}});
  ground._groundCollider2D = &outline;
  SceneObject& surface = runtime.CreateObject("surface", &root);
  ground._meshCollider3D = &surface.AddComponent<MeshCollider>();
  ground._meshFilter3D = &surface.AddComponent<render::MeshRenderer>();
  std::vector<SceneObject*> holes;
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = runtime.CreateObject("hole", &root);
    // The centres run from x = -14 to 14, 4 apart, so holes of radius 1.5 start with a gap of 1
    // between them and lie inside the 40 wide outline.
    o.GetTransform().SetLocalPosition({-14.0f + 4.0f * static_cast<float>(i), 0, 0});
    auto& shape = o.AddComponent<PolygonCollider2D>();
    shape.SetPathCount(1);
    shape.SetPath(0, Circle(1.5f, 32));
    auto& hole = o.AddComponent<game::Hole>();
    hole._holeCollider2D = &shape;
    ground._holes.push_back(&hole);
    holes.push_back(&o);
  }
  ground._keepUpdated = true;
  runtime.EndBuild(root);
  // With the fixed step equal to the frame time, a frame holds one physics step.
  runtime.Settings().fixedStep = 1.0 / 60.0;
  runtime.Frame(1.0 / 60.0);
  float x = 0;
  for (auto _ : state) {
    holes[0]->GetTransform().SetLocalPosition({-14.0f + (x += 0.001f), 0, 0});
    runtime.Frame(1.0 / 60.0);  // one physics step, which rebuilds
  }
  state.counters["builds"] = static_cast<double>(ground.BuildCount());
}
BENCHMARK(BM_GroundRebuildEightHoles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
