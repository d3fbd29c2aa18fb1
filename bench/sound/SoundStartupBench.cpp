// What synthesising the game's audio costs at start-up: every player and enemy sound and every tune (the
// menu's and each level's), as the start-up and the main menu make them, without the per-process cache.
// Prints the CPU time of the whole set and of each tune, the seconds of audio made per second of work, and
// the loudness of each tune.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/AudioTable.h"
#include "content/SoundLibrary.h"
#include "content/sound/Mastering.h"

namespace {

const content::AudioTable& Table() {
    static const content::AudioTable table =
        content::AudioTable::FromFile(std::string(VOLTRUN_DATA_DIR) + "/audio.json");
    return table;
}

void BM_StartupSynthesis(benchmark::State& state) {
    const content::AudioTable& t = Table();
    double audioSeconds = 0.0;
    for (auto _ : state) {
        audioSeconds = 0.0;
        for (const auto* sounds : {&t.playerSounds, &t.zombieSounds})
            for (const content::AudioTable::Sound& s : *sounds) {
                const std::vector<float> samples = content::SoundLibrary::RenderSound(s, t.sampleRate);
                audioSeconds += static_cast<double>(samples.size()) / t.sampleRate;
                benchmark::DoNotOptimize(samples.data());
            }
        for (const content::AudioTable::Tune* tune : t.Tunes()) {
            const std::vector<float> samples = content::SoundLibrary::RenderTune(*tune, t.sampleRate);
            audioSeconds += static_cast<double>(samples.size()) / t.sampleRate;
            benchmark::DoNotOptimize(samples.data());
        }
    }
    state.counters["audio_s"] = audioSeconds;
    state.counters["audio_s_per_s"] =
        benchmark::Counter(audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StartupSynthesis)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Sounds(benchmark::State& state) {
    const content::AudioTable& t = Table();
    for (auto _ : state)
        for (const auto* sounds : {&t.playerSounds, &t.zombieSounds})
            for (const content::AudioTable::Sound& s : *sounds)
                benchmark::DoNotOptimize(content::SoundLibrary::RenderSound(s, t.sampleRate).data());
}
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond);

void BM_Tune(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= Table().Tunes().size()) {
        state.SkipWithError("the audio table has no tune of that number");
        return;
    }
    const content::AudioTable::Tune& tune = *Table().Tunes()[index];
    state.SetLabel(tune.name);
    content::Mastering::Loudness loudness;
    for (auto _ : state) {
        const std::vector<float> samples = content::SoundLibrary::RenderTune(tune, Table().sampleRate);
        loudness = content::Mastering::Measure(samples);
    }
    state.counters["rms_dB"] = loudness.rmsDb();
    state.counters["peak_dB"] = loudness.peakDb();
    state.counters["loop_s"] = content::SoundLibrary::TuneLength(tune, Table().sampleRate);
}
BENCHMARK(BM_Tune)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
