// Frame cost of the enemy health bars: a headless level-like world (interface module, a 1920x1080 canvas, a
// camera looking down on the arena) with N enemies moving and losing health, drawn by either health-bar
// graphic, against the same world without one. Also the sabre trail's rebuild with a full two-second history.
// Prints time per frame and heap allocations per frame.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/enemies/NewHealthBarCanvas.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"
#include "game/enemies/ZombieHealthBarsCanvas.h"
#include "game/weapons/LitSaberTrail.h"
#include "tests/support/AllocCounter.h"

using namespace engine;

namespace {

// The values double as the benchmark's second argument: BM_HealthBarsFrame casts state.range(1)
// straight to this type, so renumbering them means changing the Args rows as well.
enum class Bars { None = 0, NewHealthBarCanvas = 1, ZombieHealthBarsCanvas = 2 };

// Owns the world and raw pointers into it. The enemies, healths and mesh pointers refer to objects
// the world holds, so they are valid only until the destructor resets it.
struct BarsScene {
    UiModule ui;
    std::unique_ptr<Engine> world;
    std::vector<GameObject*> enemies;
    std::vector<ZombieHealth*> healths;
    const VertexHelper* mesh = nullptr;

    BarsScene(int count, Bars kind) {
        StaticReset::ResetAll();
        SetConsoleLogging(false);
        EngineConfig config;
        config.memorySettings = true;
        world = std::make_unique<Engine>(config);
        world->AddModule(&ui);
        GameObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(Vec3(0.0f, 28.0f, -22.0f));
        cam.transform().LookAt(Vec3(0.0f));
        cam.AddComponent<Camera>().SetPixelSize(1920, 1080);

        if (kind != Bars::None) {
            GameObject& o = world->CreateObject("Health Bars", &canvas.transform());
            o.AddComponent<RectTransform>().Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
            // The mesh pointer is kept only so the benchmark can report a quad count. It stays
            // null for Bars::None, which the counter code checks.
            if (kind == Bars::NewHealthBarCanvas)
                mesh = &o.AddComponent<ZombieTypes::NewHealthBarCanvas>().mesh();
            else
                mesh = &o.AddComponent<ZombieTypes::ZombieHealthBarsCanvas>().mesh();
        }
        for (int i = 0; i < count; ++i) {
            GameObject& e = world->CreateObject("Enemy");
            ZombieHealth& h = e.AddComponent<ZombieHealth>();
            h.maxHealth = 1000;
            h.currHealth = 1000.0f;
            e.AddComponent<ZombieHealthBar>().healthBarYOffset = 2.0f;
            enemies.push_back(&e);
            healths.push_back(&h);
        }
        // Two frames run before measuring, so first-frame work stays out of the timed loop. The
        // benchmark carries on from frame 2, which keeps the motion continuous.
        Frame(0);
        Frame(1);
    }
    ~BarsScene() {
        // The world goes first: it was given a pointer to the ui member, and the static state
        // should be reset only once nothing in the world can still use it.
        world.reset();
        StaticReset::ResetAll();
    }

    // Enemies walk round a ring over the arena and lose a little health each frame.
    void Frame(long long n) {
        const float phase = static_cast<float>(n) * 0.01f;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            // Neighbours stand 0.37 radians apart and the radius cycles from 4 to 13. Enemy 13 at
            // frame 0 sits at angle 4.81 on radius 4 + 3 = 7.
            const float a = static_cast<float>(i) * 0.37f + phase;
            const float r = 4.0f + static_cast<float>(i % 10);
            enemies[i]->transform().SetPosition(Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r));
            float& hp = healths[i]->currHealth;
            // Health counts down from 1000 to 20 and then jumps back to 1000, a cycle of 981
            // frames, so this line alone never empties a bar however long the benchmark runs.
            hp = hp > 20.0f ? hp - 1.0f : 1000.0f;
        }
        world->RunFrames(1);
    }
};

void BM_HealthBarsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto kind = static_cast<Bars>(state.range(1));
    BarsScene scene(count, kind);
    long long frame = 2;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // Only the frame itself is counted for allocations, but Start and Stop run inside the
        // timed loop, so their own small cost is part of the reported time.
        voltrun::AllocCounter::Start();
        scene.Frame(frame++);
        allocations += voltrun::AllocCounter::Stop();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Each quad has four vertices. The mesh is read after the loop, so this is the count of the
    // last frame, and 0 for the baseline.
    state.counters["quads"] = scene.mesh ? scene.mesh->currentVertCount() / 4.0 : 0.0;
    state.SetLabel(kind == Bars::None                 ? "no bars (baseline)"
                   : kind == Bars::NewHealthBarCanvas ? "NewHealthBarCanvas"
                                                      : "ZombieHealthBarsCanvas");
}
// The row with graphic 0 is the same world without bars; subtracting its time from the other two
// rows gives the cost of each graphic.
BENCHMARK(BM_HealthBarsFrame)
    ->ArgNames({"enemies", "graphic"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({200, 2})
    ->Unit(benchmark::kMicrosecond);

// One sabre trail rebuilt each frame with a blade moving every frame: a full history of about 120 sections.
void BM_SaberTrailFrame(benchmark::State& state) {
    StaticReset::ResetAll();
    EngineConfig config;
    config.memorySettings = true;
    Engine world(config);
    Material material("Trail", Material::Shader::Unlit, Material::Blend::Additive);
    GameObject& blade = world.CreateObject("Blade");
    blade.AddComponent<MeshRenderer>(nullptr, &material);
    LitSaberTrail& trail = blade.AddComponent<LitSaberTrail>();
    float t = 0.0f;
    // The trail is driven by hand and the world never runs a frame, so the loop measures the
    // blade's move and the two trail calls alone. The pose is set first so that those calls see
    // the new position.
    auto frame = [&] {
        t += 1.0f / 60.0f;
        blade.transform().SetPosition(Vec3(std::sin(t * 6.0f) * 3.0f, 0.0f, std::cos(t * 6.0f) * 3.0f));
        blade.transform().SetRotation(Math::Euler(0.0f, t * 300.0f, 0.0f));
        trail.Iterate(t);
        trail.UpdateTrail(t, 0.0f);
    };
    // 240 frames at 60 per second are four seconds, twice the two-second history, so the trail is
    // at its full length before timing starts.
    for (int i = 0; i < 240; ++i) frame();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        voltrun::AllocCounter::Start();
        frame();
        allocations += voltrun::AllocCounter::Stop();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["sections"] = trail.sectionCount();
}
BENCHMARK(BM_SaberTrailFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
