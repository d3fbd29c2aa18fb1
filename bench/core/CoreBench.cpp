// Frame overhead of the engine core: objects with a trivial component, routine starts, event raises.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticEvent.h"
#include "tests/support/AllocCounter.h"

using namespace engine;

namespace {

struct Spin : Component {
    float angle = 0;
    void OnFrameStep() override { angle += Time::deltaTime(); }
};

struct Starter : Component {
    // Suspends once, so every start leaves a live routine behind until the world is stepped.
    Routine Short() { co_await WaitFrames{1}; }
    void Go() { StartRoutine(Short()); }
};

// Runs as the argument of the Engine constructor, so console logging is already off when the world
// is built.
EngineConfig Quiet() {
    SetConsoleLogging(false);
    EngineConfig c;
    c.memorySettings = true;
    c.dataDir = "/tmp/voltrun-bench";
    return c;
}

void BM_FrameWithObjects(benchmark::State& state) {
    Engine world(Quiet());
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("Spinner").AddComponent<Spin>();
    // Ten frames run before counting starts, which keeps first-frame work out of the allocation
    // figure.
    world.RunFrames(10);
    voltrun::AllocCounter::Start();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    const auto allocs = voltrun::AllocCounter::Stop();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartRoutine(benchmark::State& state) {
    Engine world(Quiet());
    Starter& s = world.CreateObject("Starter").AddComponent<Starter>();
    int n = 0;
    voltrun::AllocCounter::Start();
    // The occasional Step is inside both the timing and the allocation count, so its cost is
    // spread over the starts: 1024 starts include two steps.
    for (auto _ : state) {
        s.Go();
        // Let started routines finish now and then so the world does not fill up.
        if (++n % 512 == 0) world.Step(1.0f / 60.0f);
    }
    const auto allocs = voltrun::AllocCounter::Stop();
    state.counters["allocs_per_start"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartRoutine)->Unit(benchmark::kNanosecond);

StaticEvent<int> benchEvent;
struct Listener {
    long long sum = 0;
    void On(int v) { sum += v; }
};

// Measures one raise reaching 100 subscribers. The vector gets its full size up front because the
// event is given the listeners' addresses, which a later reallocation would invalidate.
void BM_RaiseEvent100(benchmark::State& state) {
    std::vector<Listener> ls(100);
    for (auto& l : ls) benchEvent.Subscribe<&Listener::On>(&l);
    voltrun::AllocCounter::Start();
    for (auto _ : state) benchEvent.Raise(1);
    const auto allocs = voltrun::AllocCounter::Stop();
    state.counters["allocs_per_raise"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // Makes a result observable, so the compiler cannot drop the additions as unused work.
    benchmark::DoNotOptimize(ls[0].sum);
    // The event is global but the listeners are local, and the library may call this function
    // several times. Without the clear, the next call would raise into destroyed listeners.
    benchEvent.Clear();
}
BENCHMARK(BM_RaiseEvent100)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
