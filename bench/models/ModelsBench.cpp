// What reading the game's models costs at start-up: every file of data/models read and checked into a fresh asset
// store, beside the reference of making the seven unit primitives that the models' parts are made of (what the
// start-up built before the models were files).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "content/models/ModelLoader.h"
#include "engine/core/Paths.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Primitives.h"

namespace {

std::vector<std::filesystem::path> GameModels() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::GameDataDir() / "models"))
        if (entry.path().extension() == ".gltf") files.push_back(entry.path());
    return files;
}

void ReadEveryGameModel(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = GameModels();
    for (auto _ : state) {
        engine::AssetStore assets;
        for (const auto& f : files) benchmark::DoNotOptimize(&content::ModelLoader::Load(assets, f));
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(ReadEveryGameModel)->Unit(benchmark::kMillisecond);

void ReferenceMakeTheUnitPrimitives(benchmark::State& state) {
    for (auto _ : state) {
        engine::AssetStore assets;
        engine::Primitives::Sphere(assets.CreateMesh("Sphere"), 0.5f, 20, 14);
        engine::Primitives::Cube(assets.CreateMesh("Cube"));
        engine::Primitives::Cylinder(assets.CreateMesh("Cylinder"), 0.5f, 1.0f, 16);
        engine::Primitives::Cylinder(assets.CreateMesh("Cylinder Z"), 0.5f, 1.0f, 16);
        engine::Primitives::Capsule(assets.CreateMesh("Capsule Z"), 0.5f, 2.0f, 12, 4);
        engine::Primitives::Torus(assets.CreateMesh("Ring"), 0.5f, 0.08f, 32, 8);
        engine::Primitives::Plane(assets.CreateMesh("Plane"), engine::Vec2(1.0f));
        benchmark::DoNotOptimize(assets.meshCount());
    }
}
BENCHMARK(ReferenceMakeTheUnitPrimitives)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
