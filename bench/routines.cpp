// Many routines each waiting for the next frame, all resumed every frame. Goal: at most 100 ns per
// resume.
#include <benchmark/benchmark.h>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/routines/Routine.hpp"

namespace {

class Host : public engine::Component {
public:
    long Resumes = 0;

    engine::Routine EveryFrame() {
        for (;;) {
            ++Resumes;
            co_await engine::NextFrame{};
        }
    }
};

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    const auto    count = static_cast<int>(state.range(0));
    engine::World world;
    // Spread over a hundred owners, as a scene full of enemies would.
    constexpr int owners = 100;
    Host*         hosts[owners];
    for (Host*& h : hosts) h = &world.CreateEntity("host").AddComponent<Host>();
    for (int i = 0; i < count; ++i) hosts[i % owners]->StartRoutine(hosts[i % owners]->EveryFrame());
    world.Frames(2);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
