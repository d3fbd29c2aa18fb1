#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

namespace audiotest {

/// A headless world with an audio module (no device) stepped at 1/60 s.
class AudioTest : public ::testing::Test {
  protected:
    engine::AudioModule audio;
    voltrun::TestWorld tw;

    AudioTest() { tw->AddModule(&audio); }
    ~AudioTest() override { tw->RemoveModule(&audio); }

    /// A mono clip of constant value, seconds long at 1000 frames per second.
    const engine::AudioClip& Clip(float seconds, float value = 0.5f) {
        const auto frames = static_cast<std::size_t>(seconds * 1000.0f);
        return audio.AddClip(std::make_unique<engine::AudioClip>("clip", std::vector<float>(frames, value), 1, 1000));
    }
    engine::AudioSource& Source(const engine::AudioClip* clip = nullptr) {
        auto& s = tw->CreateObject("Sound").AddComponent<engine::AudioSource>();
        s.SetClip(clip);
        return s;
    }
};

} // namespace audiotest
