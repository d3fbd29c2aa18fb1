/*
 * Checks the mixing of voices into an interleaved float buffer and the hand-over of voice lists to
 * the renderer. Mixing adds to what the buffer holds and moves each playing voice's position on,
 * so a voice has to be set anew before it can be mixed from its start again. The renderer instead
 * overwrites the buffer, and its snapshots are filled between BeginPublish and EndPublish. Both
 * sides run on one thread here, which fixes the order of steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/VoiceMixer.h"

using namespace engine;

namespace {

// The voice only points to the clip, so the clip must outlive it. The step is the number of clip
// frames passed for each output frame.
AudioVoice Voice(const AudioClip& clip, float gain, double step = 1.0, bool loop = false, std::uint64_t id = 1) {
    AudioVoice v;
    v.id = id;
    v.clip = &clip;
    v.gain = gain;
    v.step = step;
    v.loop = loop;
    return v;
}

} // namespace

TEST(VoiceMixer, VoicesAreScaledAndSummedIntoTheBuffer) {
    const AudioClip a("a", {0.1f, 0.2f, 0.3f, 0.4f}, 1, 48000);
    const AudioClip b("b", {1.0f, -1.0f, 1.0f, -1.0f}, 1, 48000);
    std::array<AudioVoice, 2> voices = {Voice(a, 1.0f), Voice(b, 0.5f, 1.0, false, 2)};
    std::vector<float> out(8, 0.25f); // mixing adds to what is there
    VoiceMixer::Mix(out.data(), 4, 2, voices.data(), 2);
    // First frame: 0.25 already there, plus 0.1 * 1.0, plus 1.0 * 0.5, makes 0.85. The mono clips
    // go equally to both channels.
    const std::vector<float> expected = {0.85f, 0.85f, -0.05f, -0.05f, 1.05f, 1.05f, 0.15f, 0.15f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(VoiceMixer, StereoClipsKeepTheirSidesAndAreAveragedForMono) {
    const AudioClip s("s", {0.2f, -0.4f, 0.6f, 0.0f}, 2, 48000);
    std::array<AudioVoice, 1> v = {Voice(s, 1.0f)};
    std::vector<float> stereo(4, 0.0f);
    VoiceMixer::Mix(stereo.data(), 2, 2, v.data(), 1);
    EXPECT_EQ(stereo, (std::vector<float>{0.2f, -0.4f, 0.6f, 0.0f}));
    // The first mix has used up both frames, so the voice starts over.
    v[0] = Voice(s, 1.0f);
    std::vector<float> mono(2, 0.0f);
    VoiceMixer::Mix(mono.data(), 2, 1, v.data(), 1);
    // The two sides are averaged: (0.2 - 0.4) / 2 = -0.1.
    EXPECT_NEAR(mono[0], -0.1f, 1e-6f);
    EXPECT_NEAR(mono[1], 0.3f, 1e-6f);
}

TEST(VoiceMixer, AnEndedVoiceStopsAndIsMarkedFinishedWhileALoopWraps) {
    const AudioClip c("c", {1.0f, 2.0f, 3.0f}, 1, 48000);
    std::array<AudioVoice, 2> voices = {Voice(c, 1.0f), Voice(c, 1.0f, 1.0, true, 2)};
    std::vector<float> once(5, 0.0f), looped(5, 0.0f);
    VoiceMixer::Mix(once.data(), 5, 1, &voices[0], 1);
    VoiceMixer::Mix(looped.data(), 5, 1, &voices[1], 1);
    EXPECT_EQ(once, (std::vector<float>{1, 2, 3, 0, 0}));
    EXPECT_TRUE(voices[0].finished);
    EXPECT_EQ(looped, (std::vector<float>{1, 2, 3, 1, 2}));
    EXPECT_FALSE(voices[1].finished);
    // Five frames through a loop of three leave the voice at 5 - 3 = 2.
    EXPECT_DOUBLE_EQ(voices[1].position, 2.0);
}

TEST(VoiceMixer, ResamplingInterpolatesBetweenFrames) {
    const AudioClip c("c", {0.0f, 1.0f, 0.0f}, 1, 24000);
    std::array<AudioVoice, 1> v = {Voice(c, 1.0f, 0.5)}; // a 24 kHz clip on a 48 kHz device
    std::vector<float> out(4, 0.0f);
    VoiceMixer::Mix(out.data(), 4, 1, v.data(), 1);
    // The positions are 0, 0.5, 1 and 1.5, so every second output frame lies halfway between two
    // samples.
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f}));
}

TEST(VoiceMixer, PausedAndSilentVoicesAddNothingAndClampLimitsTheSum) {
    const AudioClip c("c", {0.9f, 0.9f}, 1, 48000);
    std::array<AudioVoice, 3> voices = {Voice(c, 1.0f), Voice(c, 1.0f, 1.0, false, 2), Voice(c, 0.0f, 1.0, false, 3)};
    voices[1].paused = true;
    std::vector<float> out(2, 0.5f);
    VoiceMixer::Mix(out.data(), 2, 1, voices.data(), 3);
    // Only the first voice adds its 0.9 to the 0.5; the second is paused and the third has zero
    // gain.
    EXPECT_NEAR(out[0], 1.4f, 1e-6f);
    // A paused voice keeps its place, so it can go on from there.
    EXPECT_EQ(voices[1].position, 0.0);
    VoiceMixer::Clamp(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f}));
}

TEST(AudioRenderer, TheAudioThreadTakesTheNewestSnapshotAndKeepsItsOwnPositions) {
    const AudioClip c("c", std::vector<float>(100, 0.5f), 1, 48000);
    AudioRenderer r;
    r.SetOutputFormat(48000, 1);
    // Filled with ones, so the zeros expected next can only have been written by Render.
    std::vector<float> out(100, 1.0f);

    r.Render(out.data(), 100); // nothing published yet: silence
    EXPECT_EQ(out, std::vector<float>(100, 0.0f));

    AudioRenderer::Snapshot& s = r.BeginPublish();
    s.voices[0] = Voice(c, 1.0f, 1.0, false, 7);
    s.count = 1;
    r.EndPublish();
    r.Render(out.data(), 10);
    EXPECT_EQ(out[9], 0.5f);

    // The same voice with a new gain: the gain changes, the position is the audio thread's (10 frames in).
    AudioRenderer::Snapshot& s2 = r.BeginPublish();
    s2.voices[0] = Voice(c, 0.5f, 1.0, false, 7);
    s2.count = 1;
    r.EndPublish();
    // 10 + 90 frames reach exactly the end of the clip; starting over at 0 would leave sound for
    // the render after this one.
    r.Render(out.data(), 90);
    EXPECT_EQ(out[89], 0.25f);
    r.Render(out.data(), 10); // ended after 100 frames
    EXPECT_EQ(out[0], 0.0f);

    // A voice missing from the newest snapshot stops.
    AudioRenderer::Snapshot& s3 = r.BeginPublish();
    // This voice loops, so it cannot end by itself: the silence at the end comes from its absence
    // in the last snapshot.
    s3.voices[0] = Voice(c, 1.0f, 1.0, true, 8);
    s3.count = 1;
    r.EndPublish();
    r.Render(out.data(), 10);
    EXPECT_EQ(out[0], 0.5f);
    AudioRenderer::Snapshot& s4 = r.BeginPublish();
    s4.count = 0;
    r.EndPublish();
    r.Render(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);
}
