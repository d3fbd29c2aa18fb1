// The cost of a survival frame of the real game, headless: the level scene with its robot driven by the
// autoplay bot (its guns firing), and 10, 50, 100, 200 or 300 living enemies on navigation agents (walkers,
// summoners, shooters and missile launchers) kept alive for the measurement, chasing a robot that is kept in the
// arena. Reports the wall time per frame, the
// game seconds played per wall second (goal at 200: at least 100, so at most 167 us a frame) and the heap
// allocations per frame after a warm-up, by operator new and by malloc (goal: zero). Beside them, at the same
// crowd, the libraries' own share of a frame measured alone: Bullet's step with the same bodies (0.83 steps a
// frame at 50 steps a second and 60 frames) and the crowd's update with the same agents, beside DetourCrowd's own
// update of a copy of those agents; and where the physics time of a frame goes: Bullet's step as the game runs it,
// the game's physics layer around it and the ray casts, with their share of a frame. BM_CrowdSlope then prints
// the cost of one more enemy between the crowds measured.
//
// A second benchmark plays a whole headless survival run from the start and reports the simulated game seconds
// per wall second (goal: at least 20).
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/SurvivalSetUp.h"
#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderModule.h"
#include "game/levels/LevelManagerBase.h"
#include "game/shell/GameManager.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The whole game, started on a survival level with the bot at the controls.
struct Game {
    engine::Engine world;
    content::GameModules modules{world};
    LevelManagerBase* level = nullptr;

    // The robot, where it started, and how far from the arena's centre the floor reaches.
    engine::Transform* robot = nullptr;
    engine::Vec3 robotStart{0.0f};
    engine::Vec3 floorHalf{0.0f};
    int putBacks = 0;

    explicit Game(std::uint64_t seed) : world(voltrun::QuietConfig(seed, "voltrun-bench-enemies")) {
        engine::RunInfo::SetOption("level", "survival:0");
        engine::RunInfo::SetOption("bot", "1");
        engine::RunInfo::SetOption("headless", "1");
        modules.render().SetGatherWhileHeadless(false); // as a headless run of the program
        modules.animation().SetPosingLooks(false);
        content::RegisterAll(world, VOLTRUN_DATA_DIR);
        world.LoadScene(0);
        for (int i = 0; i < 3000 && !level; ++i) {
            world.Step(FRAME);
            if (engine::GameObject* o = world.FindWithTag(LevelManagerBase::TAG)) level = o->GetComponent<LevelManagerBase>();
        }
        if (engine::GameObject* o = world.FindWithTag("Player")) {
            robot = &o->transform();
            robotStart = robot->position();
        }
        if (engine::GameObject* floor = world.FindWithTag("Ground"))
            if (auto* box = floor->GetComponent<engine::BoxCollider>()) floorHalf = box->size() * 0.5f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // One frame. A robot that cannot die, pressed by a crowd of hundreds into a corner, ends up standing on the
    // enemies; the barrier on the arena's walls keeps it in. Should it still leave the floor, it is put back where
    // it started (and counted), so that what is measured stays a crowd chasing and surrounding the robot rather
    // than one standing idle once it has gone.
    void Frame() {
        world.Step(FRAME);
        if (!robot) return;
        const engine::Vec3 p = robot->position();
        if (std::abs(p.x) <= floorHalf.x && std::abs(p.z) <= floorHalf.z) return;
        robot->SetPosition(robotStart);
        if (auto* body = robot->gameObject().GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vec3(0.0f));
        ++putBacks;
    }
};

// Tops the level up to count living enemies that do not die, with a robot that does not die either.
void HoldEnemies(Game& game, int count) {
    static const ZombieType mix[] = {ZombieType::Creeper, ZombieType::Chaser, ZombieType::Creeper, ZombieType::Chaser,
                                     ZombieType::Creeper, ZombieType::Shooter, ZombieType::Chaser, ZombieType::Missiler,
                                     ZombieType::CreeperSummoner, ZombieType::Chaser};
    voltrun::HoldEnemies(
        game.world, *game.level, mix, count, [](ZombieHealth& health) { health.currHealth = 1e12f; },
        [&game] { game.Frames(1); });
}

// Frame cost (us) of each crowd measured, for the slope.
std::map<int, double> g_frameMicros;

// Wall time per call of f, in microseconds, over calls repeated after a few to warm up.
template <class F>
double MicrosPerCall(int calls, F f) {
    for (int i = 0; i < 10; ++i) f();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_SurvivalFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Game game(1);
    if (!game.level) {
        state.SkipWithError("the survival level did not start");
        return;
    }
    game.Frames(240); // the count-down and the first wave
    HoldEnemies(game, count);
    game.Frames(600); // warm-up: pools, paths, routine frames and contact lists reach their sizes

    voltrun::AllocCounter::Start();
    const int measured = 600;
    game.Frames(measured);
    const std::int64_t allocations = voltrun::AllocCounter::Stop();

    const int putBacksBefore = game.putBacks;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) game.Frame();
    const double frameMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    g_frameMicros[count] = frameMicros;

    // Where the physics time of a frame goes, over further frames with the physics timing itself (which the frame
    // figure above leaves out): Bullet's own step inside the game's steps, the game's physics layer around it
    // (syncing transforms in and out, contacts and their events) and the ray casts.
    const int timedFrames = 300;
    game.modules.physics().StartTiming();
    const auto timedStart = std::chrono::steady_clock::now();
    game.Frames(timedFrames);
    const double timedFrameMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - timedStart).count() / timedFrames;
    game.modules.physics().StopTiming();
    const engine::PhysicsWorld::Timing& timing = game.modules.physics().timing();
    const double bulletInFrameMicros = timing.librarySeconds * 1e6 / timedFrames;
    const double layerMicros = (timing.stepSeconds - timing.librarySeconds) * 1e6 / timedFrames;
    const double rayMicros = timing.raySeconds * 1e6 / timedFrames;

    // The libraries alone, on the world as the game left it. Last: they move bodies and agents behind the game.
    const float physicsStep = game.world.fixedDeltaTime();
    const double stepsPerFrame = FRAME / physicsStep;
    const double bulletMicros =
        MicrosPerCall(300, [&] { game.modules.physics().StepLibraryAlone(physicsStep); }) * stepsPerFrame;
    const double crowdMicros = MicrosPerCall(300, [&] { game.modules.nav().UpdateCrowdAlone(FRAME); });
    const double detourMicros = MicrosPerCall(300, [&] { game.modules.nav().UpdateDetourCrowdAlone(FRAME); });

    state.counters["enemies"] = game.level->CurrZombiesSpawned();
    state.counters["agents"] = game.modules.nav().activeAgentCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / measured;
    state.counters["frame_us"] = frameMicros;
    state.counters["game_s_per_wall_s"] = FRAME / (frameMicros * 1e-6);
    state.counters["bullet_alone_us"] = bulletMicros;
    state.counters["crowd_alone_us"] = crowdMicros;
    state.counters["detour_crowd_alone_us"] = detourMicros; // DetourCrowd's own update of the same agents
    state.counters["libraries_share"] = (bulletMicros + crowdMicros) / frameMicros;
    state.counters["bullet_share"] = bulletMicros / frameMicros;
    state.counters["bullet_in_frame_us"] = bulletInFrameMicros; // Bullet's step as the game runs it
    state.counters["physics_layer_us"] = layerMicros;           // the step's own work around Bullet's
    state.counters["ray_us"] = rayMicros;
    state.counters["rays_per_frame"] = static_cast<double>(timing.rays) / timedFrames;
    state.counters["physics_share"] = (timing.stepSeconds + timing.raySeconds) * 1e6 / timedFrames / timedFrameMicros;
    state.counters["robot_put_back"] = game.putBacks - putBacksBefore;
    state.counters["robot_put_back_run"] = game.putBacks; // since the level started, the crowd's gathering too
}
BENCHMARK(BM_SurvivalFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The marginal cost of an enemy between the crowds that BM_SurvivalFrame measured just before (us per enemy).
void BM_CrowdSlope(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_frameMicros.size());
    if (g_frameMicros.size() < 2) {
        state.SkipWithError("run BM_SurvivalFrame first (at two crowds or more)");
        return;
    }
    auto previous = g_frameMicros.begin();
    for (auto it = std::next(previous); it != g_frameMicros.end(); previous = it++)
        state.counters["us_per_enemy_" + std::to_string(previous->first) + "_" + std::to_string(it->first)] =
            (it->second - previous->second) / (it->first - previous->first);
    const auto first = g_frameMicros.begin();
    const auto last = std::prev(g_frameMicros.end());
    state.counters["us_per_enemy_overall"] = (last->second - first->second) / (last->first - first->first);
}
BENCHMARK(BM_CrowdSlope)->Iterations(1);

void BM_HeadlessSurvivalRun(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(2);
        const double from = game.world.time();
        while (game.world.time() - from < 180.0 && !game.world.quitRequested()) game.world.Step(FRAME);
        gameSeconds += game.world.time();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_HeadlessSurvivalRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
