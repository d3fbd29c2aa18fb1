// What keeping progress and choices safe costs where the player could feel it.
//
// - A settings change is written at the end of its frame, durably (flushed to the disk, renamed, folder
//   flushed). Dragging a slider changes a setting every frame, so each write is set against the frame budget
//   at 60 frames per second ("budget_us"), and against the same file written without flushing ("reference").
// - A slider held for one second (60 frames, a new volume each, then let go) in a world's frame loop: the store
//   holds its writes until the slider is let go ("SliderDragOfOneSecond"; "writes" per drag as the store counts
//   them, "frames" per drag, each with the frame budget), set against the same drag with nothing holding the
//   writes, so that every frame's change is written at its end ("reference").
// - Every loaded record is fitted to the tables; for a record that already fits this is a check only, set
//   against decoding the same record ("reference"), which every load does anyway.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "game/progress/PlayerDataConfig.h"
#include "game/progress/RecordShape.h"
#include "game/progress/SaveRecordCodec.h"

namespace {

constexpr double FRAME_BUDGET_US = 1e6 / 60.0;

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "voltrun-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return folder;
}

// The keys a player's settings file holds after some play.
void Fill(engine::SettingsStore& store, float volume) {
    store.SetFloat("Music Volume", volume);
    store.SetFloat("SFX Volume", -6.0f);
    store.SetFloat("Control Scale", 1.1f);
    store.SetFloat("Joystick Height", 0.25f);
    store.SetFloat("Joystick Width", 0.15f);
    store.SetFloat("Button Distance", 0.2f);
    store.SetInt("Show Control Labels", 1);
    store.SetInt("Use 30 FPS", 0);
    store.SetInt("Use Google", 1);
    store.SetInt("First Google Launch", 1);
    store.SetInt("Use Facebook", 0);
    store.SetInt("Num Loads", 12);
}

void SettingsSaveDurable(benchmark::State& state) {
    engine::SettingsStore store(Folder() / "settings.json");
    float volume = -20.0f;
    for (auto _ : state) {
        Fill(store, volume += 0.001f);
        benchmark::DoNotOptimize(store.Save());
    }
    state.counters["budget_us"] = FRAME_BUDGET_US;
}
BENCHMARK(SettingsSaveDurable)->Unit(benchmark::kMicrosecond);

// The reference: the same text replaced by a rename, without flushing anything to the disk.
void SettingsSaveReferenceUnflushed(benchmark::State& state) {
    const std::filesystem::path file = Folder() / "plain.json";
    const std::filesystem::path tmp = Folder() / "plain.json.tmp";
    const std::string text(320, 'x'); // the size of the file above
    for (auto _ : state) {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fflush(f);
        std::fclose(f);
        std::filesystem::rename(tmp, file);
    }
    state.counters["budget_us"] = FRAME_BUDGET_US;
}
BENCHMARK(SettingsSaveReferenceUnflushed)->Unit(benchmark::kMicrosecond);

// One second of a held slider in a world's frame loop: a new volume every frame, then the slider let go.
void Drag(benchmark::State& state, bool held) {
    engine::EngineConfig config;
    config.configDir = Folder() / (held ? "drag-held" : "drag-each-frame");
    config.dataDir = config.configDir;
    std::filesystem::create_directories(config.configDir);
    engine::Engine world(config);
    Fill(world.settings(), -20.0f);
    world.RunFrames(1);
    const std::uint64_t writesBefore = world.settings().writeCount();
    float volume = -20.0f;
    for (auto _ : state) {
        if (held) world.settings().HoldWrites();
        for (int frame = 0; frame < 60; ++frame) {
            world.settings().SetFloat("Music Volume", volume += 0.01f);
            world.RunFrames(1);
        }
        if (held) world.settings().ReleaseWrites();
        world.RunFrames(1);
    }
    const double writes = static_cast<double>(world.settings().writeCount() - writesBefore);
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = 61;
    state.counters["budget_us"] = FRAME_BUDGET_US;
}

void SliderDragOfOneSecond(benchmark::State& state) { Drag(state, true); }
BENCHMARK(SliderDragOfOneSecond)->Unit(benchmark::kMillisecond);

// The reference: the same drag written at the end of every frame.
void SliderDragReferenceWrittenEachFrame(benchmark::State& state) { Drag(state, false); }
BENCHMARK(SliderDragReferenceWrittenEachFrame)->Unit(benchmark::kMillisecond);

PlayerDataConfig ShippedConfig() {
    PlayerDataConfig config;
    config.weaponData = {{WeaponName::Blaster, {0.3f, 0.27f, 0.24f}, {10, 12, 14}},
                         {WeaponName::GrenadeLauncher, {1.2f, 1.1f, 1.0f}, {40, 46, 52}},
                         {WeaponName::LitSabre, {0.6f, 0.55f, 0.5f}, {25, 30, 35}}};
    config.healthUpgradeValues = {100, 120, 140};
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.numClassicLevels = 6;
    config.numLevelVariants = 9;
    config.numSurvivalLevels = 4;
    return config;
}

void FitARecordThatFits(benchmark::State& state) {
    const PlayerDataConfig config = ShippedConfig();
    const DataObject stored = config.NewDataObject();
    for (auto _ : state) {
        DataObject record = stored;
        benchmark::DoNotOptimize(RecordShape::Conform(record, config).size());
    }
}
BENCHMARK(FitARecordThatFits);

// The reference: decoding that record, which every load of it does first.
void FitReferenceDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(ShippedConfig().NewDataObject(), "Assembly-CSharp");
    for (auto _ : state) {
        DataObject record = SaveRecordCodec::Decode(bytes);
        benchmark::DoNotOptimize(record.saveAge);
    }
}
BENCHMARK(FitReferenceDecode);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
