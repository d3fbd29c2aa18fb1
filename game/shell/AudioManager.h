#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"

namespace engine {
class AudioMixer;
class AudioSource;
} // namespace engine

class GameManager;

/// The game-wide manager for sound (the game-wide manager pattern, see GameManager).
///
/// Owns, on its own object that survives scene loads, one music source per level and level type (the
/// current level's music plays on without a restart when it is asked for again), one source per player
/// sound, one source per enemy sound played through a per-sound throttle, and the music and effects mixers
/// whose exposed volumes follow the settings store.
class AudioManager : public GameWideManager<AudioManager> {
  public:
    /// Sounds of the robot and its weapons.
    enum class PlayerAudioType : int {
        Blaster_Shot = 0,
        Grenade_Shot = 1,
        Sword_Sheathe = 2,
        Melee_Hit = 3,
        Rocket_Hit = 4,
        Missile_Hit = 5,
        Mech_Transformation = 6,
        Jump = 7,
    };
    /// Sounds of the enemies, requested by their health.
    enum class ZombieAudioType : int {
        Bullet_Hit = 0,
        Grenade_Hit = 1,
        Sword_Hit = 2,
        Death = 3,
    };

    /// The music of one level index.
    struct LevelAudioData {
        /// Music of the level played as a Classic level (not owned).
        engine::AudioSource* classicLevelAudioSource = nullptr;
        /// Music of the level played as a Survival level (not owned).
        engine::AudioSource* survivalLevelAudioSource = nullptr;
    };
    /// The sound of one PlayerAudioType.
    struct PlayerAudioData {
        /// A label for people reading the scene data; not read by code.
        std::string name;
        /// The source played (not owned).
        engine::AudioSource* audioSource = nullptr;
    };
    /// The sound of one ZombieAudioType and its throttle.
    struct ZombieAudioData {
        /// The source whose clip is played as a one-shot (not owned).
        engine::AudioSource* audioSource = nullptr;
        /// Seconds of game time during which a repeat of this sound is dropped. [>= 0]
        float interval = 0.1f;
        /// False while the sound is throttled; set to true for every entry by Initialize.
        bool canPlay = true;
    };

    /// Settings-store key of the music volume, and the music mixer's exposed parameter. [dB]
    static constexpr std::string_view MUSIC_VOLUME_KEY = "Music Volume";
    /// Settings-store key of the effects volume, and the effects mixer's exposed parameter. [dB]
    static constexpr std::string_view SFX_VOLUME_KEY = "SFX Volume";
    /// Volumes below this are silence.
    static constexpr float LOWEST_AUDIBLE_VOLUME = -35.0f;
    /// The decibel value of silence.
    static constexpr float SILENT_VOLUME = -80.0f;
    /// Loudest volume the settings offer. [dB]
    static constexpr float LOUDEST_VOLUME = 0.0f;
    /// A stored volume as the mixers may take it: at most LOUDEST_VOLUME, silence below LOWEST_AUDIBLE_VOLUME
    /// (as the sliders set it), 0 dB for a value that is not a number.
    static float BoundedVolume(float value);


    /// GameManager::instance, taken during Initialize.
    GameManager* gameManager = nullptr;
    /// Mixer with the exposed parameter "Music Volume" (not owned).
    engine::AudioMixer* musicAudioMixer = nullptr;
    /// Mixer with the exposed parameter "SFX Volume" (not owned).
    engine::AudioMixer* sfxAudioMixer = nullptr;
    /// Entry i holds the music of level index i.
    std::vector<LevelAudioData> levelAudioData;
    /// Entry k holds the sound of PlayerAudioType k.
    std::vector<PlayerAudioData> playerAudioData;
    /// Entry k holds the sound of ZombieAudioType k.
    std::vector<ZombieAudioData> zombieAudioData;

    /// Plays the current level's music (by the game manager's current level type and index); the same music
    /// already playing goes on untouched. Throws std::out_of_range for a level without an entry.
    void PlayLevelMusic();
    /// Stops the current music, if any.
    void StopLevelMusic();
    /// Plays a player sound at once (a restart when it already plays). Throws std::out_of_range for a value
    /// without an entry.
    void PlayPlayerAudio(PlayerAudioType audioType);
    /// Plays an enemy sound unless a request for it started one less than its interval ago. Throws
    /// std::out_of_range for a value without an entry.
    void TryPlayZombieAudio(ZombieAudioType audioType);

    /// Sets and stores the music volume in decibels; anything below −35 becomes −80 (silence).
    void SetMusicVolume(float value);
    /// Sets and stores the effects volume in decibels; anything below −35 becomes −80 (silence).
    void SetSFXVolume(float value);
    /// The stored music volume in decibels (0 when none is stored).
    float GetMusicVolume() const;
    /// The stored effects volume in decibels (0 when none is stored).
    float GetSFXVolume() const;

    /// The music source playing now, or null.
    engine::AudioSource* CurrLevelAudioSource() const { return currLevelAudioSource; }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    friend class GameWideManager<AudioManager>;
    void Initialize();
    engine::Routine PlayZombieAudio(std::size_t index);
    void SetVolume(engine::AudioMixer* mixer, std::string_view key, float value);


    engine::AudioSource* currLevelAudioSource = nullptr;
};
