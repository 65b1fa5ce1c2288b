// Cost of advancing many running tweens by one frame, and of starting and finishing them.
#include <benchmark/benchmark.h>

#include "platform/core/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace tl {
namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

/// One frame of 10,000 running tweens, each on its own root object. Long durations keep them running.
template <class Start>
void AdvanceRunning(benchmark::State& state, Start start) {
  Runtime runtime;
  for (int i = 0; i < kTweens; ++i) start(runtime.CreateObject("o"), static_cast<float>(i));
  TweenSystem& tweens = runtime.System<TweenSystem>();
  tweens.AdvanceTweens(kFrame);
  for (auto _ : state) tweens.AdvanceTweens(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);  // items/s = tween steps per second
}

void BM_Advance10000LocalMoves(benchmark::State& state) {
  AdvanceRunning(state, [](SceneObject& o, float i) { tween::LocalMove(o, Vec3(i, 1, 2), 1e6f); });
}
BENCHMARK(BM_Advance10000LocalMoves)->Unit(benchmark::kMicrosecond);

void BM_Advance10000WorldMoves(benchmark::State& state) {
  AdvanceRunning(state, [](SceneObject& o, float i) { tween::Move(o, Vec3(i, 1, 2), 1e6f).SetEase(tween::Ease::Linear); });
}
BENCHMARK(BM_Advance10000WorldMoves)->Unit(benchmark::kMicrosecond);

void BM_Advance10000Rotations(benchmark::State& state) {
  AdvanceRunning(state, [](SceneObject& o, float i) { tween::Rotate(o, Vec3(0, i, 0), 1e6f); });
}
BENCHMARK(BM_Advance10000Rotations)->Unit(benchmark::kMicrosecond);

void BM_Advance10000Shakes(benchmark::State& state) {
  AdvanceRunning(state, [](SceneObject& o, float) { tween::ShakePosition(o, 1e4f, Vec3(1.0f), 1); });
}
BENCHMARK(BM_Advance10000Shakes)->Unit(benchmark::kMicrosecond);

/// A whole runtime frame with 10,000 tweens that each end and are replaced from their callback.
void BM_Frame10000ShortChainedTweens(benchmark::State& state) {
  Runtime runtime;
  std::vector<std::function<void()>> legs(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    SceneObject& o = runtime.CreateObject("o");
    legs[static_cast<size_t>(i)] = [&o, &leg = legs[static_cast<size_t>(i)]] {
      tween::LocalScale(o, Vec3(2.0f), 0.0f).OnComplete(leg);
    };
    legs[static_cast<size_t>(i)]();
  }
  for (auto _ : state) runtime.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Frame10000ShortChainedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
