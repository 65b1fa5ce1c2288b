// Scene data: reading and building the main scene, and copying a level template of 200 objects and
// destroying it again (as every level change does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/runtime.h"
#include "platform/data/asset_library.h"
#include "platform/data/data.h"
#include "platform/data/project.h"
#include "platform/data/stored_template.h"
#include "support/game_bench_setup.h"

namespace tl {
namespace {

namespace fs = std::filesystem;


void UseGameAssets(Runtime& runtime) {
  data::UseProject(bench::TheGameSetup().project);
  data::ApplyProject(bench::TheGameSetup().project, runtime);
}

// Reading every file (the scene, its assets and the level templates they name), compiling and building.
void BM_MainSceneReadAndBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>();
    UseGameAssets(*runtime);  // an empty cache: everything is read again
    state.ResumeTiming();
    if (!data::BuildScene(*runtime, "scenes/main.json")) {
      state.SkipWithError("the main scene did not build");
      break;
    }
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainSceneReadAndBuild)->Unit(benchmark::kMicrosecond);

// The same with the files already parsed: compiling and building only.
void BM_MainSceneBuild(benchmark::State& state) {
  auto first = std::make_unique<Runtime>();
  UseGameAssets(*first);
  data::Library().Preload("scenes/main.json");
  first.reset();
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>();
    data::ApplyProject(bench::TheGameSetup().project, *runtime);
    state.ResumeTiming();
    if (!data::BuildScene(*runtime, "scenes/main.json")) {
      state.SkipWithError("the main scene did not build");
      break;
    }
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainSceneBuild)->Unit(benchmark::kMicrosecond);

// A level of 200 objects: a root with its marker, 19 groups of 10 objects and 9 loose pieces, each with a
// mesh and a placement.
std::string LevelOf200Objects() {
  const std::string piece = R"({"name": "Piece", "position": [1, 0, 1], "components": [
      {"type": "MeshRenderer", "mesh": "Box", "color": "#3FA7D6"}, {"type": "MovementController"}]})";
  std::string groups;
  for (int loose = 0; loose < 9; ++loose) groups += piece + ", ";
  for (int g = 0; g < 19; ++g) {
    std::string children;
    for (int c = 0; c < 9; ++c) children += std::string(c ? ", " : "") + piece;
    groups += std::string(g ? ", " : "") + R"({"id": "group)" + std::to_string(g) + R"(", "name": "Group",
      "position": [0, 0, )" + std::to_string(g) + R"(], "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}],
      "children": [)" + children + "]}";
  }
  return R"({"name": "Big Level", "components": [{"type": "LevelObject"}], "children": [)" + groups + "]}";
}

void BM_LevelTemplateCopyAndDestroy(benchmark::State& state) {
  const fs::path assets = bench::TheGameSetup().folder / "assets";
  fs::create_directories(assets / "levels");
  std::ofstream(assets / "levels/big.json") << LevelOf200Objects();
  Runtime runtime;
  data::ProjectSettings project = bench::TheGameSetup().project;
  project.assetsRoot = assets.string();
  data::UseProject(project);
  data::ApplyProject(project, runtime);
  const auto level = data::LoadTemplate("levels/big.json");
  if (!level) {
    state.SkipWithError("the level template did not load");
    return;
  }
  for (auto _ : state) {
    SceneObject& holder = runtime.CreateObject("Big Level");
    level->Instantiate(&holder);
    Destroy(holder);
    runtime.Frame(1.0 / 60.0);  // destruction takes effect at the end of the frame
  }
  state.counters["objects"] = static_cast<double>(data::Library().LoadTemplate("levels/big.json")->Plan().nodes.size());
}
BENCHMARK(BM_LevelTemplateCopyAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
