/*
 * Plays music and sound effects through the sources in its tables and carries the two volumes
 * between the settings store and the mixers. Initialize has to run before level music can play,
 * because it takes the game manager that PlayLevelMusic asks for the level. Music has a single
 * current source, while each enemy sound has its own canPlay flag, which a routine clears for a
 * set interval.
 */
#include "game/shell/AudioManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"


namespace {
// The last valid index is size - 1: with 4 entries, 3 passes and 4 throws. Negative values are
// caught before the conversion to an unsigned type.
std::size_t CheckedIndex(int index, std::size_t size, const char* table) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw std::out_of_range(std::string("AudioManager: no ") + table + " entry for index " +
                                engine::Format::Int(index));
    return static_cast<std::size_t>(index);
}
} // namespace

void AudioManager::OnCreate() { SubscribeInitialize(); }

void AudioManager::OnDestroy() {
    UnsubscribeInitialize();
    ReleaseInstance();
}

void AudioManager::Initialize() {
    // When the claim fails nothing below runs, so this object neither touches the mixers nor
    // reports to the loading screen.
    if (!ClaimInstance()) return;

    gameManager = GameManager::instance;
    if (musicAudioMixer) musicAudioMixer->SetFloat(MUSIC_VOLUME_KEY, GetMusicVolume());
    if (sfxAudioMixer) sfxAudioMixer->SetFloat(SFX_VOLUME_KEY, GetSFXVolume());
    for (ZombieAudioData& entry : zombieAudioData) entry.canPlay = true;

    isInitialized = true;
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress("Audio Manager");
    UnsubscribeInitialize();
}

void AudioManager::PlayLevelMusic() {
    // Without a game manager there is no current level to choose the music of.
    if (!gameManager) return;
    const LevelType type = gameManager->CurrLevelType();
    // Any other level type leaves the current music as it is.
    if (type != LevelType::Classic && type != LevelType::Survival) return;
    const LevelAudioData& level =
        levelAudioData[CheckedIndex(gameManager->CurrLevelIndex(), levelAudioData.size(), "level music")];
    engine::AudioSource* music =
        type == LevelType::Classic ? level.classicLevelAudioSource : level.survivalLevelAudioSource;

    if (currLevelAudioSource) {
        // Compares sources, not levels, so two levels that share a source run on without a break.
        if (currLevelAudioSource == music) return;
        currLevelAudioSource->Stop();
    }
    currLevelAudioSource = music;
    if (music) music->Play();
}

void AudioManager::StopLevelMusic() {
    if (!currLevelAudioSource) return;
    currLevelAudioSource->Stop();
    // Forgetting the source lets the next PlayLevelMusic start the same music again; otherwise it
    // would count as already playing.
    currLevelAudioSource = nullptr;
}

void AudioManager::PlayPlayerAudio(PlayerAudioType audioType) {
    const PlayerAudioData& entry =
        playerAudioData[CheckedIndex(static_cast<int>(audioType), playerAudioData.size(), "player sound")];
    if (entry.audioSource) entry.audioSource->Play();
}

void AudioManager::TryPlayZombieAudio(ZombieAudioType audioType) {
    const std::size_t index = CheckedIndex(static_cast<int>(audioType), zombieAudioData.size(), "enemy sound");
    if (zombieAudioData[index].canPlay) StartRoutine(PlayZombieAudio(index));
}

engine::Routine AudioManager::PlayZombieAudio(std::size_t index) {
    zombieAudioData[index].canPlay = false;
    if (engine::AudioSource* source = zombieAudioData[index].audioSource)
        if (const engine::AudioClip* clip = source->clip()) source->PlayOneShot(*clip);
    // The entry is looked up again by index after the wait, so no reference into the vector is
    // held across it. With an interval of 0.1, a request 0.05 seconds after the first is dropped.
    co_await engine::WaitSeconds{zombieAudioData[index].interval};
    zombieAudioData[index].canPlay = true;
}

void AudioManager::SetVolume(engine::AudioMixer* mixer, std::string_view key, float value) {
    if (value < LOWEST_AUDIBLE_VOLUME) value = SILENT_VOLUME;
    if (mixer) mixer->SetFloat(key, value);
    // Stored even without a mixer, so that Initialize can apply it at a later start.
    engine().settings().SetFloat(key, value);
}

void AudioManager::SetMusicVolume(float value) { SetVolume(musicAudioMixer, MUSIC_VOLUME_KEY, value); }

void AudioManager::SetSFXVolume(float value) { SetVolume(sfxAudioMixer, SFX_VOLUME_KEY, value); }

float AudioManager::BoundedVolume(float value) {
    // Comparisons with NaN are false, so without this test it would fall through and be returned.
    // Otherwise 6 gives 0, -35 stays and -36 gives -80.
    if (std::isnan(value)) return LOUDEST_VOLUME;
    if (value > LOUDEST_VOLUME) return LOUDEST_VOLUME;
    return value < LOWEST_AUDIBLE_VOLUME ? SILENT_VOLUME : value;
}

float AudioManager::GetMusicVolume() const {
    return BoundedVolume(engine().settings().GetFloat(MUSIC_VOLUME_KEY, 0.0f));
}

float AudioManager::GetSFXVolume() const { return BoundedVolume(engine().settings().GetFloat(SFX_VOLUME_KEY, 0.0f)); }
