// The on-screen console under a flood: a burst of entries in one frame, logged on the main thread or on a
// worker, then the frames that show them and lay the label out (items/s = entries per second).
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "game/devtools/on_screen_console.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl::game {
namespace {

/// The frames from a burst to its laid-out content height.
constexpr int kFramesToShow = 3;

OnScreenConsole& MakeConsole(Runtime& runtime) {
  SceneObject& root = runtime.BeginBuild("console");
  auto& content = runtime.CreateObject("content", &root).AddComponent<ui::RectTransform>();
  content.sizeDelta = {1000.0f, 0.0f};
  auto& label = runtime.CreateObject("label", &content.Object()).AddComponent<ui::Text>();
  label.fontSize = 34.0f;
  OnScreenConsole& console = root.AddComponent<OnScreenConsole>();
  console._text = &label;
  console._content = &content;
  runtime.EndBuild(root);
  return console;
}

void Burst(int entries) {
  for (int i = 0; i < entries; ++i) log::Message("level_" + std::to_string(i) + ".json loaded");
}

void BM_ConsoleBurst(benchmark::State& state, bool fromWorker) {
  log::SetStderr(false);
  log::SetMainThread();
  Runtime runtime;
  MakeConsole(runtime);
  const auto entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (fromWorker)
      std::thread(Burst, entries).join();
    else
      Burst(entries);
    for (int frame = 0; frame < kFramesToShow; ++frame) runtime.Frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK_CAPTURE(BM_ConsoleBurst, MainThread, false)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleBurst, Worker, true)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl::game
