// Frames per second drawing N primitive objects and a HUD-like interface offscreen at 1280x720.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

// An arena-like scene: floor, a light, a follow-style camera looking down, N robots' worth of primitives
// (a mix of shapes and six materials, some textured), a spark effect, and a HUD draw list.
struct Scene {
    EngineConfig config;
    std::unique_ptr<Engine> world;
    RenderModule render;
    std::unique_ptr<WindowedRunner> runner;
    UiDrawList hud;
    std::vector<Transform*> movers;
    // Stays false when the window or its context could not be opened; both benchmarks check it
    // before they touch the scene.
    bool ok = false;

    explicit Scene(int objects) {
        config.memorySettings = true;
        world = std::make_unique<Engine>(config);
        world->AddModule(&render);
        runner = std::make_unique<WindowedRunner>(*world, render);
        WindowSettings s;
        s.width = 1280;
        s.height = 720;
        // Hidden and without vsync, so the display's refresh rate does not cap the frame rate.
        s.hidden = true;
        s.vsync = false;
        std::string error;
        // On failure the constructor returns early with no objects made; world and runner exist by
        // then, so the destructor still works.
        if (!runner->Open(s, &error)) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return;
        }
        AssetStore& a = render.assets();
        Mesh* meshes[4] = {&a.CreateMesh("Cube"), &a.CreateMesh("Sphere"), &a.CreateMesh("Capsule"),
                           &a.CreateMesh("Cylinder")};
        Primitives::Cube(*meshes[0]);
        Primitives::Sphere(*meshes[1]);
        Primitives::Capsule(*meshes[2], 0.4f, 1.6f);
        Primitives::Cylinder(*meshes[3], 0.4f, 1.0f);
        Mesh& floor = a.CreateMesh("Floor");
        Primitives::Plane(floor, Vec2(80.0f), 8, 8.0f);
        Texture& checker = a.CreateTexture("Checker", 64, 64);
        // Squares of 8 pixels, eight to a side: pixel (0, 0) has the even sum 0 and is dark, pixel
        // (8, 0) has the sum 1 and is light.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                checker.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Vec4(0.9f, 0.9f, 0.9f, 1) : Vec4(0.4f, 0.4f, 0.45f, 1));
        Material* mats[6];
        for (int i = 0; i < 6; ++i) {
            // Materials 0 to 4 are lit and 5 is unlit; 0, 2 and 4 also carry the checker, so the
            // draws differ in shader, texture and colour.
            mats[i] = &a.CreateMaterial("M" + std::to_string(i), i == 5 ? Material::Shader::Unlit : Material::Shader::Lit);
            mats[i]->SetMainColor(Vec4(0.3f + 0.12f * i, 0.8f - 0.1f * i, 0.4f + 0.05f * i, 1));
            if (i % 2 == 0) mats[i]->SetMainTexture(&checker);
        }
        Material& ground = a.CreateMaterial("Ground");
        ground.SetMainTexture(&checker);

        GameObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(Vec3(0, 28, -22));
        cam.transform().LookAt(Vec3(0, 0, 0));
        cam.AddComponent<Camera>().SetFieldOfView(55.0f);
        GameObject& sun = world->CreateObject("Sun");
        sun.transform().SetEulerAngles(Vec3(50, -30, 0));
        sun.AddComponent<Light>();
        world->CreateObject("Floor").AddComponent<MeshRenderer>(&floor, &ground);

        // One more than the whole root, so side * side exceeds the number of objects and each gets
        // a cell to itself: 1000 objects give side 32, with 1024 cells.
        const int side = 1 + static_cast<int>(std::sqrt(static_cast<float>(objects)));
        for (int i = 0; i < objects; ++i) {
            GameObject& o = world->CreateObject("Thing");
            // The remainder picks the column and the quotient the row. With side 32, x runs from
            // -20 to 18.75 and z from -15 to about 14.1, so the grid covers the same area whatever
            // the number of objects.
            const float x = (static_cast<float>(i % side) / side - 0.5f) * 40.0f;
            const float z = (static_cast<float>(i / side) / side - 0.5f) * 30.0f;
            o.transform().SetPosition(Vec3(x, 0.6f, z));
            // Four meshes against six materials repeat every 12 objects, which gives 12 different
            // pairs for the renderer to batch.
            o.AddComponent<MeshRenderer>(meshes[i % 4], mats[i % 6]);
            movers.push_back(&o.transform());
        }
        ParticleEffect::Settings sparks;
        sparks.rate = 200.0f;
        sparks.looping = true;
        sparks.capacity = 256;
        world->CreateObject("Sparks").AddComponent<ParticleEffect>(sparks).Play();

        // HUD: two bars, a dozen buttons, a score line of 30 glyph-sized quads.
        auto rect = [&](float x, float y, float w, float h, const Vec4& c, const Texture* t = nullptr) {
            // Turns a position and a size into two corners: the first bar, 400 by 24 at (20, 680),
            // ends at (420, 704).
            hud.AddRect(Vec2(x, y), Vec2(x + w, y + h), c, t);
        };
        rect(20, 680, 400, 24, Vec4(0.1f, 0.1f, 0.1f, 0.8f));
        rect(22, 682, 260, 20, Vec4(0.2f, 0.9f, 0.3f, 1));
        rect(860, 680, 400, 24, Vec4(0.1f, 0.1f, 0.1f, 0.8f));
        rect(862, 682, 120, 20, Vec4(0.9f, 0.7f, 0.2f, 1));
        for (int i = 0; i < 12; ++i) rect(40.0f + i * 100.0f, 20, 80, 80, Vec4(1, 1, 1, 0.5f), &checker);
        for (int i = 0; i < 30; ++i) rect(500.0f + i * 10.0f, 640, 8, 14, Vec4(1), &checker);
        // The renderer is given a pointer to the list, which is filled once here and not changed
        // afterwards.
        render.SetUiDrawList(&hud);
        ok = true;
    }
    // The runner refers to both the world and the renderer, so it goes first. The renderer is then
    // taken out of the world by hand, because as a later member it is destroyed before the world,
    // which would otherwise be left with a dead module.
    ~Scene() {
        runner.reset();
        world->RemoveModule(&render);
    }
    void Frame() {
        // Two degrees about the vertical axis per frame, a full turn in 180 frames, so every
        // object's transform changes and none can be drawn from an unchanged matrix.
        const Quat spin = Math::Euler(0, 2, 0);
        for (Transform* t : movers) t->SetLocalRotation(spin * t->localRotation());
        runner->RunFrame(1.0f / 60.0f);
        runner->backend().Finish();
    }
};

void BM_RenderFrame(benchmark::State& state) {
    // The last argument 0 keeps a driver already chosen in the environment. This has to come
    // before Scene, which opens the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetConsoleLogging(false);
    Scene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    // Every frame waits for the GPU: an offscreen surface never blocks on presenting, and a software
    // rasteriser may drop a queued frame that the next clear makes invisible, so without the wait the figure
    // would count frames that were never drawn.
    for (int i = 0; i < 10; ++i) scene.Frame(); // uploads and warm-up
    for (auto _ : state) scene.Frame();
    // A rate counter divides by the measured time, which is wall time because of UseRealTime
    // below; the ten warm-up frames are not in the iteration count.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Draw calls and visible objects are those of the last frame, not averages.
    state.counters["draws"] = scene.runner->backend().lastDrawCalls();
    state.counters["visible"] = scene.render.visibleCount();
}

} // namespace

// The CPU side alone: gathering and batching through the null backend.
void BM_GatherOnly(benchmark::State& state) {
    SetConsoleLogging(false);
    // The scene still opens a window, so this benchmark needs a context too although it draws
    // nothing with it.
    Scene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    // Swapped only after the scene is built. The loop then steps the world directly and not
    // through Frame(), which would run the windowed runner and wait for the GPU.
    scene.render.SetBackend(nullptr);
    for (auto _ : state) {
        for (Transform* t : scene.movers) t->SetLocalRotation(Math::Euler(0, 2, 0) * t->localRotation());
        scene.world->Step(1.0f / 60.0f);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GatherOnly)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The run with 0 objects gives the base cost of floor, sparks and HUD, to be subtracted from the
// others; 1000 matches the size used by BM_GatherOnly.
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{0, 100, 300, 1000}})
    ->ArgNames({"objects"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
