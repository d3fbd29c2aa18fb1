/*
 * Checks the path from a playing source through its mixer group to the output device, using a
 * device that renders only when the test asks. Changes to sources and mixers reach the renderer at
 * the end of a frame, so each test step is a change, a world step and then a pull.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRenderer.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

/// A device that pulls when told to, standing in for the sound card's thread.
struct ManualOutput : AudioOutput {
    // Set between a successful Start and Stop; Pull needs it.
    AudioRenderer* renderer = nullptr;
    bool available = true;
    bool Start(AudioRenderer& r) override {
        if (!available) return false;
        // The same rate and channel count as the fixture's clips, so a sample comes out as the
        // clip's value times the gains.
        r.SetOutputFormat(1000, 1);
        renderer = &r;
        return true;
    }
    void Stop() override { renderer = nullptr; }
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
    // Ownership moves to the module, so a plain pointer is kept for pulling.
    ManualOutput* out = device.get();
    audio.SetOutput(std::move(device));
    ASSERT_TRUE(audio.hasOutput());

    AudioMixer& mixer = audio.CreateMixer("SFX");
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    mixer.ExposeVolume("SFX Volume", sfx);
    mixer.SetFloat("SFX Volume", -6.0206f);

    AudioSource& s = Source(&Clip(1.0f, 0.8f));
    s.SetOutputAudioMixerGroup(&sfx);
    s.SetVolume(0.5f);
    s.Play();
    EXPECT_EQ(out->Pull(4)[3], 0.0f); // not handed over before the frame ends
    tw.Step();
    // Clip value 0.8, source volume 0.5 and group gain 0.5 give 0.2.
    EXPECT_NEAR(out->Pull(4)[3], 0.8f * 0.5f * 0.5f, 1e-4f);

    mixer.SetFloat("SFX Volume", -80.0f);
    tw.Step();
    EXPECT_EQ(out->Pull(4)[3], 0.0f);

    s.Stop();
    // Full volume again, so the silence can only come from the stop.
    mixer.SetFloat("SFX Volume", 0.0f);
    tw.Step();
    EXPECT_EQ(out->Pull(4)[3], 0.0f);
}

// When Start refuses, the module drops the output but still keeps sources playing.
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
