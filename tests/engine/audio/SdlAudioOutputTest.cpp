/*
 * Checks how the audio system behaves when its SDL output cannot open and when it can. The
 * SDL_AUDIODRIVER variable picks the case, and it is set before a new output is handed over
 * because SDL reads it while starting its audio. Neither case needs sound hardware.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

/// Sets an environment variable for one scope.
struct ScopedEnv {
    std::string name;
    std::string old;
    // Tells an unset variable from one set to an empty text, so the destructor removes the first
    // and restores the second.
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr) {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (had) old = std::getenv(n);
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

class SdlAudioOutputTest : public audiotest::AudioTest {};

} // namespace

TEST_F(SdlAudioOutputTest, AMissingDeviceIsLoggedOnceAndTheGameRunsSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    audio.SetOutput(std::make_unique<SdlAudioOutput>());
    EXPECT_FALSE(audio.hasOutput());
    int lines = 0;
    // rfind from position 0 can only match at the very start of the text.
    for (const auto& e : tw.log().entries()) lines += e.text.rfind("Audio device unavailable: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);

    AudioSource& s = Source(&Clip(0.5f));
    s.Play();
    tw.Step(3);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SdlAudioOutputTest, TheDummyDeviceOpensAndMixesWhilePlaying) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    audio.SetOutput(std::make_unique<SdlAudioOutput>());
    ASSERT_TRUE(audio.hasOutput());
    AudioSource& s = Source(&Clip(0.5f));
    s.SetLoop(true);
    s.Play();
    for (int i = 0; i < 10; ++i) {
        tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(s.isPlaying());
    audio.SetOutput(nullptr); // closing waits for the callback
    EXPECT_FALSE(audio.hasOutput());
}
