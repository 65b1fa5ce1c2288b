// Costs of the engine core's hot paths: raising events, running a frame, making and destroying objects.
#include <benchmark/benchmark.h>

#include "game/flow/game_events.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl {
namespace {

// Each benchmark sets up its own Runtime before the timed loop and reports items per second, so
// runs with different amounts of work can be compared. Raising an event is timed with no frame
// around it, while the other two step the runtime by a sixtieth of a second in each iteration.
struct Listener : Component {
  void OnEvent(int32_t value) { sum += value; }
  int64_t sum = 0;
};
struct Idle : Component {};
struct Ticking : Component {
  void Update() override { ++ticks; }
  int64_t ticks = 0;
};

void BM_EventRaise(benchmark::State& state) {
  Runtime runtime;
  game::IntEvent event;
  const auto listeners = static_cast<int>(state.range(0));
  for (int i = 0; i < listeners; ++i)
    event.AddListener(&runtime.CreateObject().AddComponent<Listener>(), &Listener::OnEvent);
  for (auto _ : state) event.Raise(1);
  state.SetItemsProcessed(state.iterations() * listeners);  // items/s = listener calls per second
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

template <class C>
void BM_Frame(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 1000; ++i) runtime.CreateObject().AddComponent<C>();
  // An untimed frame goes first, so that whatever the new components cost only in their first
  // frame stays out of the figure.
  runtime.Frame(1.0 / 60.0);
  for (auto _ : state) runtime.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);  // items/s = components per second
}
BENCHMARK(BM_Frame<Idle>)->Name("BM_Frame1000ComponentsOverridingNothing");
BENCHMARK(BM_Frame<Ticking>)->Name("BM_Frame1000ComponentsWithUpdate");

void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
  Runtime runtime;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Destroy(runtime.CreateObject("o").AddComponent<Ticking>().Object());
    // Destruction takes effect at the end of a frame, so without this call the objects would pile
    // up from one iteration to the next.
    runtime.Frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy1000Objects);

}  // namespace
}  // namespace tl
