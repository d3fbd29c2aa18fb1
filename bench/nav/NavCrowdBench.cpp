// Crowd update cost with 100 agents on a level-sized mesh, and heap allocations per update once warmed up
// (operator new and Detour's own allocator are both counted). Beside it, with the agents as the run left them, the
// crowd's update alone and DetourCrowd's own update of a copy of the same agents.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <DetourAlloc.h>
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/AllocCounter.h"

using namespace engine;

namespace {

// Rises only while countDetour is true, so set-up, warm-up and teardown stay out of the figure.
std::atomic<long long> detourAllocs{0};
std::atomic<bool> countDetour{false};

// Takes memory with malloc rather than new, so a Detour allocation does not also pass through
// operator new. Relaxed ordering is enough for a tally that publishes no other data.
void* CountingDtAlloc(size_t size, dtAllocHint) {
    if (countDetour.load(std::memory_order_relaxed)) detourAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
// Has to match the malloc above; the two functions are always installed as a pair.
void CountingDtFree(void* p) { std::free(p); }

EngineConfig Quiet() {
    SetConsoleLogging(false);
    EngineConfig c;
    c.memorySettings = true;
    c.dataDir = "/tmp/voltrun-bench";
    return c;
}

constexpr float FRAME = 1.0f / 60.0f;

// A 40 x 40 arena with a ring of crates and 100 agents spread over it.
struct Arena {
    Engine world{Quiet()};
    NavWorld nav;
    std::vector<NavMeshAgent*> agents;

    explicit Arena(int count) {
        world.AddModule(&nav);
        world.CreateObject("Floor").AddComponent<NavMeshSource>(Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        for (int i = 0; i < 8; ++i) {
            // Eight crates, 45 degrees apart on a circle of radius 9: i = 2 gives a quarter turn
            // and puts the crate at x 0, z 9.
            const float a = static_cast<float>(i) * Math::PI / 4.0f;
            world.CreateObject("Crate").AddComponent<NavMeshSource>(Vec3(9 * std::cos(a), 1, 9 * std::sin(a)),
                                                                    Vec3(2.5f, 2, 2.5f), false);
        }
        // Needs the floor and crates to exist already, and comes before the agents so that they
        // are created on a finished mesh.
        nav.Build();
        for (int i = 0; i < count; ++i) {
            GameObject& o = world.CreateObject("Zombie");
            // Rows of ten, 3.7 apart: agent 37 is in column 7 of row 3, at x 8.9, z -5.9. A
            // hundred agents reach 16.3 at most, inside the floor's edge at 20.
            o.transform().SetPosition(
                Vec3(-17.0f + static_cast<float>(i % 10) * 3.7f, 0, -17.0f + static_cast<float>(i / 10) * 3.7f));
            NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
            a.SetStoppingDistance(1.0f);
            agents.push_back(&a);
        }
    }
    // nav is declared after world and so is destroyed first; it must be taken out of the world
    // before that happens.
    ~Arena() { world.RemoveModule(&nav); }
};

// Wall time per call of f, in microseconds, over calls repeated after a few to warm up.
template <class F> double MicrosPerCall(int calls, F f) {
    for (int i = 0; i < 10; ++i) f();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
}

void Report(benchmark::State& state, long long news, NavWorld& nav) {
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] = static_cast<double>(news) / n;
    state.counters["detour_allocs_per_update"] = static_cast<double>(detourAllocs.load()) / n;
    state.counters["agents"] = static_cast<double>(state.range(0));
    // Last: both move the agents behind the run's back.
    state.counters["crowd_alone_us"] = MicrosPerCall(300, [&] { nav.UpdateCrowdAlone(FRAME); });
    state.counters["detour_crowd_alone_us"] = MicrosPerCall(300, [&] { nav.UpdateDetourCrowdAlone(FRAME); });
}

// Agents walk to points spread over the arena and pick a new one on arrival.
void BM_CrowdUpdate(benchmark::State& state) {
    dtAllocSetCustom(CountingDtAlloc, CountingDtFree);
    Arena arena(static_cast<int>(state.range(0)));
    int next = 0;
    auto retarget = [&](NavMeshAgent& a) {
        ++next;
        a.SetDestination(
            Vec3(-16.0f + static_cast<float>((next * 7) % 33), 0, -16.0f + static_cast<float>((next * 13) % 33)));
    };
    for (NavMeshAgent* a : arena.agents) retarget(*a);
    for (int i = 0; i < 120; ++i) arena.nav.AfterRoutines(arena.world, FRAME);

    detourAllocs = 0;
    countDetour = true;
    voltrun::AllocCounter::Start();
    for (auto _ : state) {
        for (NavMeshAgent* a : arena.agents)
            if (a->remainingDistance() <= a->stoppingDistance() + 0.2f) retarget(*a);
        arena.nav.AfterRoutines(arena.world, FRAME);
    }
    const long long news = voltrun::AllocCounter::Stop();
    countDetour = false;
    Report(state, news, arena.nav);
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

// Every agent re-aims at a moving target every frame, as chasing enemies do.
void BM_CrowdChase(benchmark::State& state) {
    dtAllocSetCustom(CountingDtAlloc, CountingDtFree);
    Arena arena(static_cast<int>(state.range(0)));
    float t = 0.0f;
    auto chase = [&] {
        t += FRAME;
        const Vec3 target(14.0f * std::cos(t * 0.3f), 0, 14.0f * std::sin(t * 0.3f));
        for (NavMeshAgent* a : arena.agents) a->SetDestination(target);
        arena.nav.AfterRoutines(arena.world, FRAME);
    };
    for (int i = 0; i < 120; ++i) chase();

    detourAllocs = 0;
    countDetour = true;
    voltrun::AllocCounter::Start();
    for (auto _ : state) chase();
    const long long news = voltrun::AllocCounter::Stop();
    countDetour = false;
    Report(state, news, arena.nav);
}
BENCHMARK(BM_CrowdChase)->Arg(100)->Unit(benchmark::kMicrosecond);

// The whole build of the arena's mesh (level creation, not per frame).
void BM_BuildArena(benchmark::State& state) {
    // The constructor has already built the mesh once, so the loop times repeated builds over the
    // same floor and crates, with no agents.
    Arena arena(0);
    for (auto _ : state) arena.nav.Build();
}
BENCHMARK(BM_BuildArena)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
