// What each thing the start-up reads or builds costs, in the benchmark's own process, beside the whole of it: a fresh
// world with the game's modules, the content registered and stepped headless, as the program's own headless run is,
// until the main menu shows. The parts that a start that draws nothing leaves for later (the pictures painted when
// first drawn) are timed too, as a windowed start pays them on its first frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "content/GameTables.h"
#include "content/levels/LevelScenes.h"
#include "content/robot/RobotSkins.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RunInfo.h"
#include "engine/render/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Font.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Data() {
    static const fs::path data = engine::Paths::GameDataDir();
    return data;
}

// A headless world of the game, as the program makes it, on player folders of the benchmark's own.
struct GameWorld {
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<content::GameModules> modules;

    GameWorld() {
        const fs::path folder = fs::temp_directory_path() / ("voltrun-bench-parts-" + std::to_string(getpid()));
        engine::EngineConfig config;
        config.dataDir = folder / "data";
        config.configDir = folder / "config";
        world = std::make_unique<engine::Engine>(config);
        engine::RunInfo::SetOption("headless", "1");
        modules = std::make_unique<content::GameModules>(*world);
        modules->render().SetGatherWhileHeadless(false);
    }
    ~GameWorld() {
        modules.reset();
        world.reset();
    }
};

void TheWholeStartToTheMainMenu(benchmark::State& state) {
    int frames = 0, mostFrames = 0;
    for (auto _ : state) {
        {
            GameWorld game;
            content::ContentHold content = content::RegisterAll(*game.world);
            game.world->LoadScene(0);
            // As the program does: frames until the menu shows, however many the services' answers take.
            const auto start = std::chrono::steady_clock::now();
            for (frames = 0; game.world->activeSceneIndex() != 1 &&
                             std::chrono::steady_clock::now() - start < std::chrono::seconds(10);
                 ++frames)
                game.world->Step(game.world->config().fixedFrameTime);
            mostFrames = std::max(mostFrames, frames);
            state.PauseTiming(); // taking the world down is not part of the start
            if (game.world->activeSceneIndex() != 1) {
                state.SkipWithError("the main menu never showed");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["most_frames"] = mostFrames;
}
BENCHMARK(TheWholeStartToTheMainMenu)->Unit(benchmark::kMillisecond);

void MakeTheWorldAndTheGameModules(benchmark::State& state) {
    for (auto _ : state) {
        {
            GameWorld game;
            benchmark::DoNotOptimize(game.world.get());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(MakeTheWorldAndTheGameModules)->Unit(benchmark::kMillisecond);

void ReadTheTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::GameTables::Load(Data()));
}
BENCHMARK(ReadTheTables)->Unit(benchmark::kMillisecond);

void ReadTheThemeAndTheLayouts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::UiContent::Load(Data()));
}
BENCHMARK(ReadTheThemeAndTheLayouts)->Unit(benchmark::kMillisecond);

// The levels' content: the arenas, the robot, the enemies and the weapons, with every glTF model they are made of.
void ReadTheLevelsAndTheirModels(benchmark::State& state) {
    const auto tables = std::make_shared<const content::GameTables>(content::GameTables::Load(Data()));
    const auto ui = std::make_shared<const content::UiContent>(content::UiContent::Load(Data()));
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameWorld game;
            state.ResumeTiming();
            benchmark::DoNotOptimize(content::LevelScenes::Register(*game.world, tables, Data(), ui));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(ReadTheLevelsAndTheirModels)->Unit(benchmark::kMillisecond);

void BakeTheTwoFonts(benchmark::State& state) {
    for (auto _ : state)
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            benchmark::DoNotOptimize(engine::Font::Load((Data() / "fonts" / file).string()));
}
BENCHMARK(BakeTheTwoFonts)->Unit(benchmark::kMillisecond);

// Left for later: paid only where they are drawn.
void PaintTheInterfacePictures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameWorld game;
            state.ResumeTiming();
            const content::UiArt art = content::UiArt::Of(*game.world);
            for (const engine::Texture* t :
                 {art.star, art.padlock, art.disc, art.ring, art.chevron, art.gear, art.softDisc})
                benchmark::DoNotOptimize(t->pixels().data());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PaintTheInterfacePictures)->Unit(benchmark::kMillisecond);

void PaintTheSevenSkins(benchmark::State& state) {
    const content::GameTables tables = content::GameTables::Load(Data());
    for (auto _ : state) {
        engine::AssetStore assets;
        for (const engine::Texture* t : content::RobotSkins::Build(assets, tables.skins))
            benchmark::DoNotOptimize(t->pixels().data());
    }
}
BENCHMARK(PaintTheSevenSkins)->Unit(benchmark::kMillisecond);

void BakeTheFontsAtlasTextures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::unique_ptr<engine::Font> font = engine::Font::Load((Data() / "fonts" / "DejaVuSans.ttf").string());
            state.ResumeTiming();
            benchmark::DoNotOptimize(font->atlasTexture());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BakeTheFontsAtlasTextures)->Unit(benchmark::kMillisecond);

} // namespace
