// A busy survival fight of the real game drawn offscreen at 1280x720 through OpenGL (on a machine without a GPU
// that is Mesa's llvmpipe): the level scene with its robot driven by the autoplay bot, guns firing, and 50 living
// enemies of every kind kept in play. Reports frames per second and the frame-time percentiles of whole frames
// (events, the game step, drawing, the GPU finishing, presenting), and the heap allocations per frame: the game's
// (operator new) and all of them (the C heap too, where the graphics driver allocates). Goal: a steady 60 frames per
// second.
//
// Two references come first, through the same window, modules and backend: BM_EmptyScene/bare, a scene with nothing
// but a camera and a light (the frame every frame pays), and BM_EmptyScene/arena, the same survival level at High
// with no enemy let in (the arena, the robot and the interface). Each fight then reports its frame beside them
// (vs_empty: mean wall time per frame over the arena's; cpu_vs_empty: processor time per frame, every thread of the
// driver's included, which a busy machine stretches less; vs_bare: over the bare scene's), and Low and the game's own
// choice beside High (vs_high, cpu_vs_high). Every run also reports what it draws: draw calls, triangles, particle
// quads, ground decals, the pixels the 3D scene is drawn at (scene_px), and the fragments written by the scene and
// by the interface, counted over a few frames after the timed ones. Goal: a busy fight at High within 2x the empty
// arena, and Low cheaper than High.
//
// --fight_shots=DIR also writes a PNG of the fight as measured, one per run, to DIR/fight-<detail>.png.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "tests/support/SurvivalSetUp.h"
#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiModule.h"
#include "game/levels/LevelManagerBase.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int ENEMIES = 50;
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 600;
// Build index of the empty reference scene, past the game's own.
constexpr int EMPTY_SCENE = 1000;

// Mean wall and processor milliseconds per frame of the empty arena, of the bare scene and of the fight at High,
// once measured.
double g_emptyMs = 0.0;
double g_emptyCpuMs = 0.0;
double g_bareMs = 0.0;
double g_highMs = 0.0;
double g_highCpuMs = 0.0;
// Frames whose drawing is counted after the timed ones (counting fragments waits for each frame, so it is not timed).
constexpr int COUNTED_FRAMES = 30;

// Where the pictures of the fight go (--fight_shots), or empty for none.
std::filesystem::path g_shots;

// The whole game in a hidden 1280x720 window, started on a survival level with the bot at the controls.
struct Game {
    engine::Engine world;
    content::GameModules modules{world};
    std::unique_ptr<engine::WindowedRunner> runner;
    LevelManagerBase* level = nullptr;
    std::string error;

    // detail: the "Graphics Detail" setting, or null for the game's choice; start: whether to start the level.
    explicit Game(const char* detail, bool start = true) : world(voltrun::QuietConfig(7, "voltrun-bench-fight")) {
        engine::RunInfo::SetOption("level", "survival:0");
        engine::RunInfo::SetOption("bot", "1");
        if (detail) world.settings().SetString("Graphics Detail", detail);
        content::RegisterAll(world, VOLTRUN_DATA_DIR);
        runner = std::make_unique<engine::WindowedRunner>(world, modules.render());
        engine::UiModule& ui = modules.ui();
        runner->SetViewportListener([&ui](int w, int h) {
            ui.SetScreenSize(engine::Vec2(static_cast<float>(w), static_cast<float>(h)));
        });
        engine::WindowSettings ws;
        ws.width = 1280;
        ws.height = 720;
        ws.hidden = true;
        ws.vsync = false;
        if (!runner->Open(ws, &error) || !start) return;
        world.LoadScene(0);
        for (int i = 0; i < 3000 && !level; ++i) {
            Frame();
            if (engine::GameObject* o = world.FindWithTag(LevelManagerBase::TAG)) level = o->GetComponent<LevelManagerBase>();
        }
    }
    // One whole frame at the fixed game step, waited for until the GPU is done with it.
    void Frame() {
        runner->RunFrame(FRAME);
        runner->backend().Finish();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// Tops the level up to count living enemies that do not die, around a robot that does not die either.
void HoldEnemies(Game& game, int count) {
    static const ZombieType mix[] = {ZombieType::Creeper, ZombieType::Chaser,   ZombieType::Shooter,
                                     ZombieType::Chaser,  ZombieType::Missiler, ZombieType::CreeperSummoner,
                                     ZombieType::Creeper, ZombieType::ChaserSummoner};
    voltrun::HoldEnemies(
        game.world, *game.level, mix, count,
        [](ZombieHealth& health) {
            // Full health of a size no gun wears down, so the health bars stay drawn as usual.
            health.maxHealth = 1000000000;
            health.currHealth = 1e9f;
        },
        [&game] { game.Frame(); });
}

// Processor time of every thread of the process (the game's and the software renderer's) so far.
double CpuSeconds();

// Triangles of the meshes in the last frame gathered (particles and the interface left out).
double Triangles(const engine::RenderFrame& frame);

// What the frames draw, averaged over a few frames after the timed ones: draw calls, triangles, particle quads and
// ground decals, the pixels the 3D scene is drawn at, and the fragments written by the scene (every layer: opaque,
// decals, blended, particles) and by the interface.
void CountDrawing(Game& game, benchmark::State& state) {
    double calls = 0.0, triangles = 0.0, quads = 0.0, decals = 0.0, scenePx = 0.0, fragments = 0.0, ui = 0.0;
    engine::GlRenderBackend& gl = game.runner->backend();
    for (int i = 0; i < COUNTED_FRAMES; ++i) {
        gl.CountFragmentsOfNextFrame();
        game.Frame();
        const engine::RenderFrame& frame = game.modules.render().frame();
        calls += gl.lastDrawCalls();
        triangles += Triangles(frame);
        quads += static_cast<double>(frame.particleVertices.size() / 4);
        for (const engine::DrawBatch& b : frame.decals) decals += b.instanceCount;
        scenePx += static_cast<double>(gl.lastScenePixels());
        fragments += static_cast<double>(gl.lastFragments().scene);
        ui += static_cast<double>(gl.lastFragments().ui);
    }
    state.counters["draw_calls"] = calls / COUNTED_FRAMES;
    state.counters["triangles"] = triangles / COUNTED_FRAMES;
    state.counters["particles"] = quads / COUNTED_FRAMES;
    state.counters["decals"] = decals / COUNTED_FRAMES;
    state.counters["scene_px"] = scenePx / COUNTED_FRAMES;
    state.counters["fragments"] = fragments / COUNTED_FRAMES;
    state.counters["ui_fragments"] = ui / COUNTED_FRAMES;
}

// The same window, modules and backend as a fight, on a scene with only a camera and a light (arena false) or on
// the fight's level with no enemy let in (arena true).
void BM_EmptyScene(benchmark::State& state, bool arena) {
    Game game(arena ? "High" : nullptr, arena);
    if (!game.error.empty() || (arena && !game.level)) {
        state.SkipWithError(game.error.empty() ? "the survival level did not start" : game.error.c_str());
        return;
    }
    if (arena) {
        game.level->maxSpawnableEnemies = 0;
        game.Frames(240);
    } else {
        game.world.scenes().Register(EMPTY_SCENE, "Empty", [](engine::Engine& w) {
            engine::GameObject& camera = w.CreateObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.transform().SetPosition(engine::Vec3(0.0f, 12.0f, -12.0f));
            camera.transform().LookAt(engine::Vec3(0.0f));
            camera.AddComponent<engine::Camera>();
            w.CreateObject("Light").AddComponent<engine::Light>();
        });
        game.world.LoadScene(EMPTY_SCENE);
    }
    game.Frames(WARM_UP_FRAMES);
    double sum = 0.0;
    const double cpuFrom = CpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        sum += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = sum / static_cast<double>(state.iterations());
    const double cpuMs = (CpuSeconds() - cpuFrom) * 1000.0 / static_cast<double>(state.iterations());
    if (arena) {
        g_emptyMs = ms;
        g_emptyCpuMs = cpuMs;
        state.counters["enemies"] = game.level->CurrZombiesSpawned();
    } else {
        g_bareMs = ms;
    }
    state.counters["frame_ms"] = ms;
    state.counters["cpu_ms"] = cpuMs;
    CountDrawing(game, state);
    state.SetLabel(engine::SystemInfo::Current().graphicsDeviceName);
}
BENCHMARK_CAPTURE(BM_EmptyScene, bare, false)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_EmptyScene, arena, true)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

double Triangles(const engine::RenderFrame& frame) {
    double n = 0.0;
    for (const auto* list : {&frame.opaque, &frame.decals, &frame.transparent})
        for (const engine::DrawBatch& b : *list) n += b.mesh->indexCount() / 3.0 * b.instanceCount;
    return n;
}

// Processor time of every thread of the process (the game's and the software renderer's) so far.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// detail: the "Graphics Detail" setting for the run, or null for the game's own choice.
void BM_SurvivalFight(benchmark::State& state, const char* detail) {
    Game game(detail);
    if (!game.error.empty() || !game.level) {
        state.SkipWithError(game.error.empty() ? "the survival level did not start" : game.error.c_str());
        return;
    }
    game.Frames(240); // the count-down and the first wave
    HoldEnemies(game, ENEMIES);
    game.Frames(WARM_UP_FRAMES);

    std::vector<double> ms;
    ms.reserve(MEASURED_FRAMES);
    const double cpuFrom = CpuSeconds();
    voltrun::AllocCounter::Start();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::int64_t allocations = voltrun::AllocCounter::Stop();
    const std::int64_t gameAllocations = voltrun::AllocCounter::newCount();
    const double cpuMs = (CpuSeconds() - cpuFrom) * 1000.0;
    if (!g_shots.empty()) {
        std::filesystem::create_directories(g_shots);
        game.modules.render().RequestScreenshot(g_shots / (std::string("fight-") + (detail ? detail : "auto") + ".png"));
        game.Frames(2);
    }

    double sum = 0.0;
    for (double m : ms) sum += m;
    state.counters["fps"] = 1000.0 * static_cast<double>(ms.size()) / sum;
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p95_ms"] = Percentile(ms, 0.95);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    // Work per frame whatever else the machine runs: a busy machine stretches the wall-clock figures above.
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(ms.size());
    state.counters["enemies"] = game.level->CurrZombiesSpawned();
    state.counters["allocs_per_frame"] = static_cast<double>(gameAllocations) / static_cast<double>(ms.size());
    state.counters["all_allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(ms.size());
    state.counters["frame_ms"] = sum / static_cast<double>(ms.size());
    if (g_emptyMs > 0.0) {
        state.counters["vs_empty"] = sum / static_cast<double>(ms.size()) / g_emptyMs;
        state.counters["cpu_vs_empty"] = cpuMs / static_cast<double>(ms.size()) / g_emptyCpuMs;
    }
    if (g_bareMs > 0.0) state.counters["vs_bare"] = sum / static_cast<double>(ms.size()) / g_bareMs;
    // The other details beside the fight at High of the same run.
    if (detail && std::string(detail) == "High") {
        g_highMs = sum / static_cast<double>(ms.size());
        g_highCpuMs = cpuMs / static_cast<double>(ms.size());
    } else if (g_highMs > 0.0) {
        state.counters["vs_high"] = sum / static_cast<double>(ms.size()) / g_highMs;
        state.counters["cpu_vs_high"] = cpuMs / static_cast<double>(ms.size()) / g_highCpuMs;
    }
    CountDrawing(game, state);
    state.SetLabel(engine::SystemInfo::Current().graphicsDeviceName + ", detail " +
                   (game.modules.render().detail().isLow() ? "Low" : "High") +
                   (game.modules.render().detail().isAutomatic() ? " (chosen by the game)" : ""));
}
BENCHMARK_CAPTURE(BM_SurvivalFight, high, "High")->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_SurvivalFight, low, "Low")->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_SurvivalFight, auto, nullptr)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

} // namespace

int main(int argc, char** argv) {
    // Offscreen through EGL unless a display was asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--fight_shots=", 0) == 0) g_shots = arg.substr(14);
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
