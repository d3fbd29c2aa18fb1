#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/AudioTable.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"

using namespace content;

namespace {

const AudioTable& Table() {
    static const AudioTable table = AudioTable::FromFile(engine::Paths::GameDataDir() / "audio.json");
    return table;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Two clips sound alike when they have the same length and nearly the same samples.
bool Alike(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    double diff = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) diff += std::fabs(a[i] - b[i]);
    return diff / static_cast<double>(a.size()) < 1e-3;
}

} // namespace

TEST(SoundLibrary, EverySoundIsAudibleAndItsOwn) {
    std::vector<std::vector<float>> rendered;
    std::vector<std::string> names;
    for (const auto* sounds : {&Table().playerSounds, &Table().zombieSounds})
        for (const AudioTable::Sound& s : *sounds) {
            rendered.push_back(SoundLibrary::RenderSound(s, Table().sampleRate));
            names.push_back(s.name);
        }
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        EXPECT_NEAR(Peak(rendered[i]), 0.9f, 1e-3f) << names[i];
        EXPECT_GT(Rms(rendered[i]), 0.02f) << names[i];
        const float seconds = static_cast<float>(rendered[i].size()) / static_cast<float>(Table().sampleRate);
        EXPECT_GT(seconds, 0.03f) << names[i];
        EXPECT_LT(seconds, 2.0f) << names[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Alike(rendered[i], rendered[j])) << names[i] << " ~ " << names[j];
    }
}

TEST(SoundLibrary, EveryLevelHasItsOwnSeamlessLoop) {
    std::vector<std::vector<float>> loops;
    for (const AudioTable::LevelMusic& level : Table().music) {
        for (const AudioTable::Tune* tune : {&level.classic, level.hasSurvival ? &level.survival : nullptr}) {
            if (!tune) continue;
            std::vector<float> samples = SoundLibrary::RenderTune(*tune, Table().sampleRate);
            const double expected = static_cast<double>(SoundLibrary::TuneLength(*tune)) * Table().sampleRate;
            EXPECT_NEAR(static_cast<double>(samples.size()), expected, 1.0) << tune->name;
            EXPECT_GT(Rms(samples), 0.05f) << tune->name;
            EXPECT_LE(Peak(samples), 1.0f) << tune->name;
            // Every bar sounds: no silent stretch in the loop.
            const std::size_t bar = samples.size() / tune->chords.size();
            for (std::size_t b = 0; b < tune->chords.size(); ++b) {
                std::vector<float> part(samples.begin() + static_cast<long>(b * bar),
                                        samples.begin() + static_cast<long>((b + 1) * bar));
                EXPECT_GT(Rms(part), 0.03f) << tune->name << " bar " << b;
            }
            for (const std::vector<float>& other : loops) EXPECT_FALSE(Alike(samples, other)) << tune->name;
            loops.push_back(std::move(samples));
        }
    }
    EXPECT_EQ(loops.size(), 10u); // six classic loops, four survival loops
}

TEST(SoundLibrary, ClipsAreMadeOnceAndShared) {
    const AudioTable::Sound& jump = Table().playerSounds[7];
    const engine::AudioClip& first = SoundLibrary::Sound(jump, Table().sampleRate);
    const engine::AudioClip& second = SoundLibrary::Sound(jump, Table().sampleRate);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.name(), "Jump");
    EXPECT_EQ(first.frequency(), Table().sampleRate);
    EXPECT_EQ(&SoundLibrary::Tune(Table().music[0].classic, 22050),
              &SoundLibrary::Tune(Table().music[0].classic, 22050));
    EXPECT_NE(&SoundLibrary::Tune(Table().music[0].classic, 22050),
              &SoundLibrary::Tune(Table().music[0].classic, 11025));
}
