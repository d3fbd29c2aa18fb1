/*
 * Runs audio sources against a hand-driven output device and clips whose samples are made on
 * demand, to pin down what the device gets and when samples are made. Play starts a voice, a world
 * step hands the frame's state to the renderer, and Pull then reads what the device would get, so
 * pulling before the step returns silence. CountedClip counts each making of samples, which shows
 * what triggered it and that it happened once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRenderer.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

/// A device that pulls when told to, standing in for the sound card's thread.
struct ManualOutput : AudioOutput {
    AudioRenderer* renderer = nullptr;
    bool available = true;
    bool Start(AudioRenderer& r) override {
        if (!available) return false;
        // One channel at 1000 frames per second is the clips' own format, so a constant clip comes
        // out at its value times the volumes.
        r.SetOutputFormat(1000, 1);
        renderer = &r;
        return true;
    }
    void Stop() override { renderer = nullptr; }
    // Reads through renderer, which is set only between a successful Start and Stop, so it must be
    // called inside that span.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames), 0.0f);
        renderer->Render(out.data(), frames);
        return out;
    }
};

class AudioOutputTest : public audiotest::AudioTest {};

} // namespace

TEST_F(AudioOutputTest, WhatPlaysReachesTheDeviceThroughTheMixerAfterTheFrame) {
    auto device = std::make_unique<ManualOutput>();
    // SetOutput takes ownership, so the raw pointer is kept first and is valid only while the
    // module holds this output.
    ManualOutput* out = device.get();
    audio.SetOutput(std::move(device));
    ASSERT_TRUE(audio.hasOutput());

    AudioMixer& mixer = audio.CreateMixer("SFX");
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    mixer.ExposeVolume("SFX Volume", sfx);
    // -6.0206 dB is a factor of 10^(-6.0206/20), about 0.5, so the expected level is 0.8 x 0.5 x
    // 0.5 = 0.2. At -80 dB exact zero is expected, not the 0.0001 the formula would give.
    mixer.SetFloat("SFX Volume", -6.0206f);

    AudioSource& s = Source(&Clip(1.0f, 0.8f));
    s.SetOutputAudioMixerGroup(&sfx);
    s.SetVolume(0.5f);
    s.Play();
    EXPECT_EQ(out->Pull(4)[3], 0.0f); // not handed over before the frame ends
    tw.Step();
    EXPECT_NEAR(out->Pull(4)[3], 0.8f * 0.5f * 0.5f, 1e-4f);

    mixer.SetFloat("SFX Volume", -80.0f);
    tw.Step();
    EXPECT_EQ(out->Pull(4)[3], 0.0f);

    s.Stop();
    // Back to 0 dB, so the silence that follows comes from Stop and not from the mixer.
    mixer.SetFloat("SFX Volume", 0.0f);
    tw.Step();
    EXPECT_EQ(out->Pull(4)[3], 0.0f);
}

TEST_F(AudioOutputTest, AMissingDeviceLeavesTheGameSilentButPlaying) {
    auto device = std::make_unique<ManualOutput>();
    device->available = false;
    audio.SetOutput(std::move(device));
    EXPECT_FALSE(audio.hasOutput());
    AudioSource& s = Source(&Clip(0.5f));
    s.Play();
    tw.Step(5);
    EXPECT_TRUE(s.isPlaying());
}

namespace {

// A clip of 500 frames of 0.25 whose samples are made on demand, counting how often they are made.
struct CountedClip {
    // Atomic because several threads may ask for the samples at once.
    std::atomic<int> made{0};
    std::unique_ptr<AudioClip> clip;
    explicit CountedClip(int knownFrames) {
        // The lambda keeps this, so the struct has to stay in place while the clip lives; the
        // atomic member already rules out copies.
        clip = std::make_unique<AudioClip>(
            "deferred",
            [this] {
                ++made;
                return std::vector<float>(500, 0.25f);
            },
            1, 1000, knownFrames);
    }
};

} // namespace

TEST_F(AudioOutputTest, ADeferredClipIsMadeWhenItsVoiceStartsWithADeviceAndNeverWithout) {
    {
        // Without a device: playing, timing and ending need only the length given ahead.
        CountedClip deferred(500);
        AudioSource& s = Source(deferred.clip.get());
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_FLOAT_EQ(deferred.clip->length(), 0.5f);
        tw.Step(36);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(deferred.made, 0);
        EXPECT_FALSE(deferred.clip->prepared());
        // The object lives on in the world while deferred ends with this block, so the source is
        // switched off first.
        s.gameObject().SetActive(false);
    }
    {
        auto device = std::make_unique<ManualOutput>();
        ManualOutput* out = device.get();
        audio.SetOutput(std::move(device));
        CountedClip deferred(500);
        AudioSource& s = Source(deferred.clip.get());
        s.Play();
        // Made on the game's thread as the voice starts, before the device's thread reads it.
        EXPECT_EQ(deferred.made, 1);
        EXPECT_TRUE(deferred.clip->prepared());
        tw.Step();
        EXPECT_NEAR(out->Pull(4)[3], 0.25f, 1e-5f);
        s.Play();
        EXPECT_EQ(deferred.made, 1);
        audio.SetOutput(nullptr);
    }
}

TEST_F(AudioOutputTest, AClipAlreadyPlayingIsMadeWhenTheDeviceArrives) {
    CountedClip deferred(500);
    AudioSource& s = Source(deferred.clip.get());
    s.SetLoop(true);
    s.Play();
    // No device yet, so Play needs no samples; SetOutput then has to make them for the voice
    // already running.
    EXPECT_EQ(deferred.made, 0);
    auto device = std::make_unique<ManualOutput>();
    ManualOutput* out = device.get();
    audio.SetOutput(std::move(device));
    EXPECT_EQ(deferred.made, 1);
    tw.Step();
    EXPECT_NEAR(out->Pull(4)[3], 0.25f, 1e-5f);
    audio.SetOutput(nullptr);
}

TEST(DeferredAudioClip, SamplesAreMadeOnceWhoeverAsksAndKeepTheLengthGivenAhead) {
    struct Case {
        const char* name;
        int knownFrames;
        int expectedFrames;
    };
    const Case cases[] = {
        {"length given ahead", 500, 500},
        {"length known only once made", -1, 500},
        {"made longer than promised: cut to the promise", 300, 300},
        {"made shorter than promised: padded with silence", 800, 800},
    };
    // 500 frames are made in each case: a promise of 300 drops 200, and one of 800 adds 300 of
    // silence, hence its last sample of 0. With -1, frames() has to make the samples to answer, so
    // made is 1 before the threads start.
    for (const Case& c : cases) {
        CountedClip deferred(c.knownFrames);
        const AudioClip& clip = *deferred.clip;
        EXPECT_EQ(clip.frames(), c.expectedFrames) << c.name;
        EXPECT_EQ(deferred.made, c.knownFrames < 0 ? 1 : 0) << c.name;
        std::vector<std::thread> askers;
        // Eight threads ask at once, yet the samples may be made only once.
        for (int i = 0; i < 8; ++i) askers.emplace_back([&clip] { clip.Prepare(); });
        for (std::thread& t : askers) t.join();
        EXPECT_EQ(deferred.made, 1) << c.name;
        ASSERT_EQ(clip.samples().size(), static_cast<std::size_t>(c.expectedFrames)) << c.name;
        EXPECT_EQ(clip.samples().front(), 0.25f) << c.name;
        EXPECT_EQ(clip.samples().back(), c.expectedFrames > 500 ? 0.0f : 0.25f) << c.name;
        EXPECT_EQ(clip.frames(), c.expectedFrames) << c.name;
    }
}

// A clip whose samples another thread makes is never made on the game's thread: its voice waits at its start,
// counted as playing, and plays from its beginning once the samples it needs are there. Without a device only a
// voice whose end is not known yet has to wait.
TEST_F(AudioOutputTest, AVoiceOfAClipMadeElsewhereWaitsForItsSamplesAndThenPlaysItWhole) {
    struct Case {
        const char* name;
        bool device;
        int knownFrames;
        bool waits;
    };
    const Case cases[] = {
        {"with a device", true, 500, true},
        {"without a device, its end not known", false, -1, true},
        {"without a device, its end known ahead", false, 500, false},
    };
    for (const Case& c : cases) {
        ManualOutput* out = nullptr;
        if (c.device) {
            auto device = std::make_unique<ManualOutput>();
            out = device.get();
            audio.SetOutput(std::move(device));
        }
        CountedClip deferred(c.knownFrames);
        int hurried = 0;
        // The callback is expected once when the voice has to wait for its samples, and not at all
        // when it can run on the known length.
        deferred.clip->MakeElsewhere([&hurried] { ++hurried; });
        ASSERT_TRUE(deferred.clip->madeElsewhere()) << c.name;
        AudioSource& s = Source(deferred.clip.get());
        s.Play();
        EXPECT_EQ(hurried, c.waits ? 1 : 0) << c.name;
        tw.Step(40); // longer than the clip
        EXPECT_EQ(deferred.made, 0) << c.name;
        EXPECT_EQ(s.isPlaying(), c.waits) << c.name;
        if (out) {
            EXPECT_EQ(out->Pull(4)[3], 0.0f) << c.name;
        }

        deferred.clip->Prepare(); // as the other thread does
        tw.Step();
        if (out) {
            EXPECT_NEAR(out->Pull(4)[3], 0.25f, 1e-5f) << c.name;
        }
        if (c.waits) {
            EXPECT_TRUE(s.isPlaying()) << c.name;
            // 0.05 s is three frames, so the 40 frames of waiting did not count as play time.
            EXPECT_LT(s.time(), 0.05f) << c.name;
            // With the step above that is 25 frames or 0.42 s, still inside the 0.5 s clip; 12
            // more make 37 frames or 0.62 s, past its end.
            tw.Step(24);
            EXPECT_TRUE(s.isPlaying()) << c.name;
            tw.Step(12);
        }
        EXPECT_FALSE(s.isPlaying()) << c.name;
        EXPECT_EQ(deferred.made, 1) << c.name;
        s.gameObject().SetActive(false);
        audio.SetOutput(nullptr);
    }
}
