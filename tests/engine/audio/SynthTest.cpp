/*
 * Checks the synthesizer by measuring what it renders: length, pitch, peak, repeatability and the
 * envelope's level at chosen times. Pitch is found by counting upward zero crossings, so no
 * reference recordings are needed. The last test covers mixing, filtering and normalizing buffers
 * and turning one into a clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

/// Sign changes from negative to positive: one per cycle of a clean tone.
int UpCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Starts at from + 1 because each sample is compared with the one before it.
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    return n;
}

} // namespace

TEST(Synth, EveryWaveformSoundsAtItsPitchForItsDurationPlusRelease) {
    Synth synth(8000);
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        Tone t;
        t.waveform = w;
        t.frequency = t.endFrequency = 100.0f;
        t.duration = 1.0f;
        t.envelope = {0.0f, 0.0f, 1.0f, 0.25f};
        const std::vector<float> s = synth.Render(t);
        // 1 s of tone plus 0.25 s of release at 8000 Hz gives 8000 + 2000 samples.
        EXPECT_EQ(s.size(), 10000u);
        EXPECT_NEAR(UpCrossings(s, 0, 8000), 100, 1) << static_cast<int>(w);
        const float peak = *std::max_element(s.begin(), s.end());
        EXPECT_NEAR(peak, t.volume, 0.02f);
    }
}

TEST(Synth, APitchSlideEndsAtItsEndFrequency) {
    Synth synth(8000);
    Tone t;
    t.frequency = 100.0f;
    t.endFrequency = 400.0f;
    t.duration = 1.0f;
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const std::vector<float> s = synth.Render(t);
    // A steady 100 Hz would cross about 10 times in 800 samples and a steady 400 Hz about 40
    // times, so 15 and 33 leave room for the slide.
    EXPECT_LT(UpCrossings(s, 0, 800), 15);     // first tenth near 100 Hz
    EXPECT_GT(UpCrossings(s, 7200, 8000), 33); // last tenth near 400 Hz
}

TEST(Synth, NoiseIsDeterministicForASeed) {
    Tone t;
    t.waveform = Waveform::Noise;
    EXPECT_EQ(Synth(8000, 5).Render(t), Synth(8000, 5).Render(t));
    EXPECT_NE(Synth(8000, 5).Render(t), Synth(8000, 6).Render(t));
}

TEST(Synth, TheEnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(e.LevelAt(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.15f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.5f, 1.0f), 0.5f);
    // Half of the 0.2 s release has passed since 1.0 s, so the sustain of 0.5 has halved.
    EXPECT_FLOAT_EQ(e.LevelAt(1.1f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(e.LevelAt(1.3f, 1.0f), 0.0f);
    // At 0.05 s the attack has reached 0.5; three quarters of that is 0.375.
    EXPECT_FLOAT_EQ(e.LevelAt(0.1f, 0.05f), 0.375f); // let go half way up: a quarter of the release later
}

TEST(Synth, MixingAtAnOffsetGrowsTheBufferAndFiltersShapeTheSpectrum) {
    Synth synth(1000);
    std::vector<float> song = synth.Silence(0.5f);
    synth.MixInto(song, std::vector<float>(400, 0.5f), 0.3f, 0.5f);
    // The offset of 300 samples plus 400 mixed ones exceeds the 500 already there.
    EXPECT_EQ(song.size(), 700u);
    EXPECT_EQ(song[299], 0.0f);
    EXPECT_EQ(song[300], 0.25f);

    // A low-pass lets a steady level through; a high-pass removes it.
    std::vector<float> low(2000, 1.0f), high(2000, 1.0f);
    synth.LowPass(low, 50.0f);
    synth.HighPass(high, 50.0f);
    EXPECT_NEAR(low.back(), 1.0f, 1e-3f);
    EXPECT_NEAR(high.back(), 0.0f, 1e-3f);

    std::vector<float> loud = {0.1f, -2.0f, 0.5f};
    Synth::Normalize(loud, 0.8f);
    // The peak is taken by magnitude: 2.0 must become 0.8, so each sample is scaled by 0.4.
    EXPECT_FLOAT_EQ(loud[1], -0.8f);
    const auto clip = synth.MakeClip("Blaster_Shot", loud);
    EXPECT_EQ(clip->frames(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 0.003f);
}
