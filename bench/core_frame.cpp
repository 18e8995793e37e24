// One frame of many entities, each with one component doing trivial Update work, and the fixed cost
// of a frame with nothing in it. Goal: at most 50 ns per component Update. Then what still components add.
#include <benchmark/benchmark.h>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

namespace {

class Ticker : public engine::Component {
public:
    int Ticks = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++Ticks); }
};

void BM_FrameOfComponents(benchmark::State& state) {
    const auto     count = static_cast<int>(state.range(0));
    engine::World  world;
    for (int i = 0; i < count; ++i) world.CreateEntity("ticker").AddComponent<Ticker>();
    world.Frames(2); // every component has started
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // The whole frame (Update, LateUpdate, the frame's share of fixed steps) over the components.
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfComponents)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// 1,000 tickers among many components that have no frame hooks (dropped from the frame's lists after their
// first pass), and as many again switched off before their Start (pooled copies), which wait in the start
// queue that every frame walks.
class Still : public engine::Component {};

void BM_FrameAmongStillComponents(benchmark::State& state) {
    const auto    still = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < 1'000; ++i) world.CreateEntity("ticker").AddComponent<Ticker>();
    for (int i = 0; i < still; ++i) world.CreateEntity("part").AddComponent<Still>();
    for (int i = 0; i < still; ++i) {
        engine::Entity& hidden = world.CreateEntity("hidden");
        hidden.AddComponent<Ticker>();
        hidden.SetActive(false);
    }
    world.Frames(2);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1'000);
}
BENCHMARK(BM_FrameAmongStillComponents)->Arg(0)->Arg(50'000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    world.Frames(1);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
