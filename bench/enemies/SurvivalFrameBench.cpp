// The cost of a survival frame of the real game, headless: the level scene with its robot driven by the
// autoplay bot (its guns firing), and 10, 60 or 200 living enemies on navigation agents (walkers, summoners,
// shooters and missile launchers) kept alive for the measurement. Reports the wall time per frame and the heap
// allocations per frame after a warm-up (goal: zero). A second benchmark plays a whole headless survival run
// from the start and reports the simulated game seconds per wall second (goal: at least 20).
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/SurvivalSetUp.h"
#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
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

    explicit Game(std::uint64_t seed) : world(voltrun::QuietConfig(seed, "voltrun-bench-enemies")) {
        engine::RunInfo::SetOption("level", "survival:0");
        engine::RunInfo::SetOption("bot", "1");
        engine::RunInfo::SetOption("headless", "1");
        content::RegisterAll(world, VOLTRUN_DATA_DIR);
        world.LoadScene(0);
        for (int i = 0; i < 3000 && !level; ++i) {
            world.Step(FRAME);
            if (engine::GameObject* o = world.FindWithTag(LevelManagerBase::TAG)) level = o->GetComponent<LevelManagerBase>();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(FRAME);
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

    for (auto _ : state) game.world.Step(FRAME);
    state.counters["enemies"] = game.level->CurrZombiesSpawned();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / measured;
}
BENCHMARK(BM_SurvivalFrame)->Arg(10)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(600);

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
