/*
 * Starts the whole game without a screen, waits for the main menu and checks where its music and
 * effects are routed. Sources play into mixer groups, and the AudioManager's two volume settings
 * act through those groups, so the volume test reads each source's effective gain instead of
 * listening to output. The managers are reached through their static instance pointers, once the
 * menu scene is up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "sdk/Services.h"
#include "tests/support/TestWorld.h"

namespace {

// The whole game started in a headless world with an audio module, up to the main menu.
class SoundMixTest : public voltrun::WorldTest {
  protected:
    // Module and services go in before scene 0 loads. A failed ASSERT here keeps the test body
    // from running, so the bodies use AudioManager::instance without checking it again.
    void SetUp() override {
        world().AddModule(&audio);
        services = std::make_unique<sdk::Services>(world());
        content::RegisterAll(world());
        world().LoadScene(0);
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 600);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step();
        ASSERT_NE(AudioManager::instance, nullptr);
    }
    void TearDown() override {
        // The objects go first, while the services and the audio module they may use still stand;
        // the rest is undone in the reverse order of SetUp.
        world().DestroyAllObjects();
        services.reset();
        world().RemoveModule(&audio);
    }
    // Null when the menu's object is gone, which is how the first test sees that its music went
    // with the menu.
    engine::AudioSource* MenuMusic() {
        engine::GameObject* o = world().Find("Menu Music");
        return o ? o->GetComponent<engine::AudioSource>() : nullptr;
    }
    // A source without a group counts as full gain, so it fails the checks below that expect 0.1
    // or 0.
    static float GainOf(const engine::AudioSource& source) {
        return source.outputAudioMixerGroup() ? source.outputAudioMixerGroup()->EffectiveGain() : 1.0f;
    }

    engine::AudioModule audio;
    std::unique_ptr<sdk::Services> services;
};

} // namespace

TEST_F(SoundMixTest, TheMenuPlaysItsOwnLoopOnTheMusicMixer) {
    engine::AudioSource* menu = MenuMusic();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_TRUE(menu->loop());
    ASSERT_NE(menu->clip(), nullptr);
    EXPECT_EQ(menu->clip()->name(), "Main Menu");
    EXPECT_EQ(&menu->outputAudioMixerGroup()->audioMixer(), AudioManager::instance->musicAudioMixer);
    // A clip still being made holds its voice at the start; headless frames can outrun the worker making it.
    content::SoundLibrary::WaitForBackground();
    tw.Simulate(1.0f);
    EXPECT_GT(menu->time(), 0.5f);

    // Into a level: the menu's music goes with the menu and the level's begins.
    GameManager::instance->LoadLevel(LevelType::Classic, 0, 0);
    tw.Step(3);
    EXPECT_EQ(MenuMusic(), nullptr);
    ASSERT_NE(AudioManager::instance->CurrLevelAudioSource(), nullptr);
    EXPECT_TRUE(AudioManager::instance->CurrLevelAudioSource()->isPlaying());
}

TEST_F(SoundMixTest, TheVolumeSettingsGovernEveryMusicAndEverySound) {
    AudioManager& am = *AudioManager::instance;
    std::vector<engine::AudioSource*> music{MenuMusic()};
    for (const AudioManager::LevelAudioData& level : am.levelAudioData) {
        music.push_back(level.classicLevelAudioSource);
        if (level.survivalLevelAudioSource) music.push_back(level.survivalLevelAudioSource);
    }
    std::vector<engine::AudioSource*> sounds;
    for (const AudioManager::PlayerAudioData& p : am.playerAudioData) sounds.push_back(p.audioSource);
    for (const AudioManager::ZombieAudioData& z : am.zombieAudioData) sounds.push_back(z.audioSource);
    // The menu, six classic and four survival tunes; a level without a survival source adds just
    // one.
    ASSERT_EQ(music.size(), 11u);
    ASSERT_EQ(sounds.size(), 12u);

    // -20 dB is a factor of 10^(-20/20) = 0.1, and 0 dB is 1. Setting the two apart shows that
    // neither volume moves the other's sources.
    am.SetMusicVolume(-20.0f);
    am.SetSFXVolume(0.0f);
    for (engine::AudioSource* s : music) {
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(GainOf(*s), 0.1f, 1e-4f) << s->gameObject().name();
    }
    for (engine::AudioSource* s : sounds) EXPECT_NEAR(GainOf(*s), 1.0f, 1e-4f) << s->gameObject().name();

    am.SetMusicVolume(0.0f);
    // Just under the lowest audible volume means off: the gain is exactly 0, not a very small
    // factor.
    am.SetSFXVolume(AudioManager::LOWEST_AUDIBLE_VOLUME - 1.0f);
    for (engine::AudioSource* s : music) EXPECT_NEAR(GainOf(*s), 1.0f, 1e-4f) << s->gameObject().name();
    for (engine::AudioSource* s : sounds) EXPECT_EQ(GainOf(*s), 0.0f) << s->gameObject().name();
}
