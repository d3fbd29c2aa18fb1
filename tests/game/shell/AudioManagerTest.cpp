/*
 * Checks how AudioManager sets mixer volumes, swaps level music and throttles enemy sounds, using
 * a headless world with an audio module of its own. The fixture builds two mixers, a GameManager
 * and an AudioManager whose sources play generated clips. A test first raises the loading screen's
 * event through Initialize, then picks a level on the GameManager, which PlayLevelMusic relies on
 * to choose a source. Volumes travel from the settings store through the manager to the mixers, so
 * the tests read them at both ends. Playback and throttling move on only when the test steps or
 * simulates the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using Zombie = AudioManager::ZombieAudioType;
using Player = AudioManager::PlayerAudioType;

class AudioManagerTest : public voltrun::WorldTest {
  protected:
    void SetUp() override {
        world().AddModule(&module);
        // LoadLevel needs scenes that exist: the levelData rows below send classic levels to scene
        // 2 and survival levels to scene 3.
        for (int i : {1, 2, 3}) world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        music = &module.CreateMixer("Music");
        music->ExposeVolume("Music Volume", music->master());
        sfx = &module.CreateMixer("SFX");
        sfx->ExposeVolume("SFX Volume", sfx->master());
        // The sample counts fix the lengths: 44100 * 4 mono samples at 44100 Hz last 4 s, and the
        // blip lasts 1 s. The timing checks below depend on both.
        tune =
            &module.AddClip(std::make_unique<engine::AudioClip>("tune", std::vector<float>(44100 * 4, 0.1f), 1, 44100));
        blip = &module.AddClip(std::make_unique<engine::AudioClip>("blip", std::vector<float>(44100, 0.2f), 1, 44100));

        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        gm->levelData = {{0, 2, 3}, {1, 2, 3}};
        engine::GameObject& root = world().CreateObject("Audio Manager");
        am = &root.AddComponent<AudioManager>();
        am->musicAudioMixer = music;
        am->sfxAudioMixer = sfx;
        for (int level = 0; level < 2; ++level)
            am->levelAudioData.push_back({Source(root, "classic" + std::to_string(level), tune, music, true),
                                          Source(root, "survival" + std::to_string(level), tune, music, true)});
        for (int k = 0; k < 8; ++k) am->playerAudioData.push_back({"player", Source(root, "p", blip, sfx, false)});
        // Each enemy sound has a 0.5 s interval and starts with canPlay false, so a test can see
        // initialisation switch it on.
        for (int k = 0; k < 4; ++k) am->zombieAudioData.push_back({Source(root, "z", blip, sfx, false), 0.5f, false});
    }
    // The world belongs to the base fixture and outlives this class's members, so the module has
    // to be taken out before it is destroyed.
    void TearDown() override { world().RemoveModule(&module); }

    engine::AudioSource* Source(engine::GameObject& parent, const std::string& name, const engine::AudioClip* clip,
                                engine::AudioMixer* mixer, bool loop) {
        engine::AudioSource& s = world().CreateObject(name, &parent.transform()).AddComponent<engine::AudioSource>();
        s.SetClip(clip);
        s.SetLoop(loop);
        s.SetOutputAudioMixerGroup(&mixer->master());
        return &s;
    }
    void Initialize() { LoadingScreen::onInitialize.Raise(); }
    float Param(engine::AudioMixer* mixer, const char* name) {
        // A value outside the decibel range: if GetFloat fails without writing, the caller's
        // comparison fails as well instead of passing by chance.
        float v = 1234.0f;
        EXPECT_TRUE(mixer->GetFloat(name, v));
        return v;
    }

    engine::AudioModule module;
    engine::AudioMixer* music = nullptr;
    engine::AudioMixer* sfx = nullptr;
    const engine::AudioClip* tune = nullptr;
    const engine::AudioClip* blip = nullptr;
    GameManager* gm = nullptr;
    AudioManager* am = nullptr;
};

} // namespace

TEST_F(AudioManagerTest, InitialisationTakesTheGameManagerAndTheStoredVolumes) {
    world().settings().SetFloat("Music Volume", -12.0f);
    // Both mixers start at -50 dB, a value nobody stored, so the -12 and 0 dB expected below can
    // only come from initialisation.
    music->SetFloat("Music Volume", -50.0f);
    sfx->SetFloat("SFX Volume", -50.0f);
    Initialize();
    EXPECT_EQ(AudioManager::instance, am);
    EXPECT_EQ(am->gameManager, gm);
    EXPECT_FLOAT_EQ(Param(music, "Music Volume"), -12.0f);
    EXPECT_FLOAT_EQ(Param(sfx, "SFX Volume"), 0.0f); // nothing stored: full volume
    for (const AudioManager::ZombieAudioData& z : am->zombieAudioData) EXPECT_TRUE(z.canPlay);
    EXPECT_TRUE(am->gameObject().survivesSceneLoad());
}

// Volumes from the settings file are applied as the sliders could have set them: nothing louder than 0 dB (a
// stored 1e9 dB was applied as it was), silence below the audible range, and a whole number as that number.
TEST_F(AudioManagerTest, StoredVolumesAreAppliedInsideTheSlidersRange) {
    world().settings().SetFloat("Music Volume", 1e9f);
    world().settings().SetFloat("SFX Volume", -1e9f);
    Initialize();
    EXPECT_FLOAT_EQ(Param(music, "Music Volume"), 0.0f);
    EXPECT_FLOAT_EQ(Param(sfx, "SFX Volume"), -80.0f);
    struct Case {
        float stored, read;
    };
    for (const Case c : {Case{1e9f, 0.0f}, Case{3.0f, 0.0f}, Case{-1e9f, -80.0f}, Case{-20.0f, -20.0f}}) {
        world().settings().SetFloat("Music Volume", c.stored);
        EXPECT_FLOAT_EQ(am->GetMusicVolume(), c.read) << c.stored;
    }
    // An integer entry has to be read as a number too, not dropped in favour of the default.
    world().settings().SetInt("SFX Volume", -20);
    EXPECT_FLOAT_EQ(am->GetSFXVolume(), -20.0f);
}

TEST_F(AudioManagerTest, VolumesBelowMinus35BecomeSilence) {
    Initialize();
    struct Case {
        float slider, applied;
    };
    // The cut-off is strict: -35 passes unchanged, while -35.01 already drops to -80.
    for (const Case c :
         {Case{0.0f, 0.0f}, Case{-10.0f, -10.0f}, Case{-35.0f, -35.0f}, Case{-35.01f, -80.0f}, Case{-60.0f, -80.0f}}) {
        am->SetMusicVolume(c.slider);
        am->SetSFXVolume(c.slider);
        EXPECT_FLOAT_EQ(Param(music, "Music Volume"), c.applied) << c.slider;
        EXPECT_FLOAT_EQ(Param(sfx, "SFX Volume"), c.applied) << c.slider;
        EXPECT_FLOAT_EQ(am->GetMusicVolume(), c.applied) << c.slider;
        EXPECT_FLOAT_EQ(am->GetSFXVolume(), c.applied) << c.slider;
        // The store holds the applied value, not the slider's: a slider at -60 leaves -80 in the
        // settings. The 99 would show up if the key were missing.
        EXPECT_FLOAT_EQ(world().settings().GetFloat("Music Volume", 99.0f), c.applied) << c.slider;
    }
    // The last case left the mixer at -80 dB. The plain formula 10^(dB/20) would give 0.0001
    // there, so this asks for true silence at the floor.
    EXPECT_FLOAT_EQ(engine::AudioMixer::DecibelsToGain(Param(music, "Music Volume")), 0.0f);
}

TEST_F(AudioManagerTest, TheSameMusicPlaysOnWithoutARestart) {
    Initialize();
    gm->LoadLevel(LevelType::Classic, 1, 0);
    am->PlayLevelMusic();
    engine::AudioSource* classic = am->levelAudioData[1].classicLevelAudioSource;
    EXPECT_EQ(am->CurrLevelAudioSource(), classic);
    // Sixty steps are about one second, well inside the 4 s tune, so the loop cannot wrap and the
    // later time can be compared directly with playedFor.
    tw.Step(60);
    const float playedFor = classic->time();
    EXPECT_GT(playedFor, 0.5f);
    am->PlayLevelMusic(); // a restarted level asks again
    EXPECT_TRUE(classic->isPlaying());
    EXPECT_GE(classic->time(), playedFor);
}

TEST_F(AudioManagerTest, AnotherLevelsMusicReplacesTheCurrentOne) {
    Initialize();
    gm->LoadLevel(LevelType::Classic, 1, 0);
    am->PlayLevelMusic();
    tw.Step(10);
    gm->LoadLevel(LevelType::Survival, 1);
    am->PlayLevelMusic();
    engine::AudioSource* classic = am->levelAudioData[1].classicLevelAudioSource;
    engine::AudioSource* survival = am->levelAudioData[1].survivalLevelAudioSource;
    EXPECT_FALSE(classic->isPlaying());
    EXPECT_TRUE(survival->isPlaying());
    EXPECT_EQ(am->CurrLevelAudioSource(), survival);

    // No step follows the call, so the music must stop within LoadMainMenu itself and not when the
    // scene changes.
    gm->LoadMainMenu(); // leaving for the menu stops the music
    EXPECT_FALSE(survival->isPlaying());
    EXPECT_EQ(am->CurrLevelAudioSource(), nullptr);
    am->StopLevelMusic(); // nothing playing: nothing happens
    EXPECT_EQ(am->CurrLevelAudioSource(), nullptr);
}

TEST_F(AudioManagerTest, ALevelWithoutMusicIsAnIndexError) {
    Initialize();
    // The GameManager now knows a third level, but levelAudioData still has two entries. LoadLevel
    // therefore accepts index 2 and the music lookup is what throws.
    gm->levelData.push_back({2, 2, 3});
    gm->LoadLevel(LevelType::Classic, 2, 0);
    EXPECT_THROW(am->PlayLevelMusic(), std::out_of_range);
    am->playerAudioData.resize(3);
    EXPECT_THROW(am->PlayPlayerAudio(Player::Melee_Hit), std::out_of_range);
    // There are four enemy sounds, at indices 0 to 3, so 4 is the first value past the end.
    EXPECT_THROW(am->TryPlayZombieAudio(static_cast<Zombie>(4)), std::out_of_range);
}

TEST_F(AudioManagerTest, PlayerSoundsRestartOnEveryRequest) {
    Initialize();
    engine::AudioSource* jump = am->playerAudioData[static_cast<int>(Player::Jump)].audioSource;
    am->PlayPlayerAudio(Player::Jump);
    // Twelve steps are about 0.2 s of the 1 s blip, so the sound is still running when it is asked
    // for again and must go back to its start.
    tw.Step(12);
    EXPECT_GT(jump->time(), 0.1f);
    am->PlayPlayerAudio(Player::Jump);
    EXPECT_TRUE(jump->isPlaying());
    EXPECT_LT(jump->time(), 0.05f);
    EXPECT_FALSE(am->playerAudioData[0].audioSource->isPlaying());
}

TEST_F(AudioManagerTest, EnemySoundsPlayOncePerIntervalEachOnItsOwn) {
    Initialize();
    engine::AudioSource* bullet = am->zombieAudioData[0].audioSource;
    engine::AudioSource* grenade = am->zombieAudioData[1].audioSource;
    // Ten requests in one frame give one play: the first closes the sound's gate and the other
    // nine are dropped. The grenade has its own gate and still sounds.
    for (int i = 0; i < 10; ++i) am->TryPlayZombieAudio(Zombie::Bullet_Hit);
    am->TryPlayZombieAudio(Zombie::Grenade_Hit);
    EXPECT_EQ(bullet->oneShotCount(), 1);
    EXPECT_EQ(grenade->oneShotCount(), 1);

    tw.Simulate(0.3f); // within the 0.5 s interval: dropped, not queued
    am->TryPlayZombieAudio(Zombie::Bullet_Hit);
    EXPECT_EQ(bullet->oneShotCount(), 1);
    // 0.3 + 0.3 = 0.6 s have now passed since the first play, more than the 0.5 s interval, so the
    // gate is open again.
    tw.Simulate(0.3f);
    EXPECT_EQ(bullet->oneShotCount(), 1); // the dropped request never plays later
    am->TryPlayZombieAudio(Zombie::Bullet_Hit);
    EXPECT_EQ(bullet->oneShotCount(), 2); // overlaps the first, still sounding
}

TEST_F(AudioManagerTest, TheThrottleCountsGameTime) {
    Initialize();
    am->TryPlayZombieAudio(Zombie::Death);
    world().SetTimeScale(0.0f);
    tw.Step(120); // two seconds of real time, none of game time
    // Death is entry 3. With the time scale at 0 its interval makes no progress, so the gate stays
    // closed however many frames run.
    EXPECT_FALSE(am->zombieAudioData[3].canPlay);
    world().SetTimeScale(1.0f);
    tw.Simulate(0.6f);
    EXPECT_TRUE(am->zombieAudioData[3].canPlay);
}

TEST_F(AudioManagerTest, ThrottledEnemySoundsAllocateNothingPerFrame) {
    Initialize();
    gm->LoadLevel(LevelType::Classic, 0, 0);
    am->PlayLevelMusic();
    // A warm-up second that plays every enemy sound, so that one-time allocations, the scene load
    // among them, happen before counting starts.
    for (int i = 0; i < 60; ++i) {
        am->TryPlayZombieAudio(static_cast<Zombie>(i % 4));
        tw.Step();
    }
    voltrun::AllocCounter::Start();
    // Six hundred frames are about 10 s, many times the 0.5 s interval, so the count covers sounds
    // that really play as well as dropped requests. The player's shot restarts 30 times.
    for (int i = 0; i < 600; ++i) {
        am->TryPlayZombieAudio(static_cast<Zombie>(i % 4));
        am->TryPlayZombieAudio(Zombie::Bullet_Hit);
        if (i % 20 == 0) am->PlayPlayerAudio(Player::Blaster_Shot);
        tw.Step();
    }
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
}
