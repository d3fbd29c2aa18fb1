#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/EffectLayer.h"
#include "content/sound/EffectRecipe.h"
#include "content/sound/Song.h"

namespace content {

/// What the game's sounds and tunes are made of (data/audio.json); SoundLibrary synthesises them.
///
/// Besides the sounds and tunes, the file names instruments and drum kits that tunes use by name; a tune may
/// also name a plain waveform for an instrument.
struct AudioTable {
    /// One synthesised layer of a sound effect.
    using Note = EffectLayer;
    /// A short sound effect.
    using Sound = EffectRecipe;
    /// A music loop.
    using Tune = Song;

    /// The music of one level index.
    struct LevelMusic {
        Tune classic;
        /// False for a level without survival music.
        bool hasSurvival = false;
        Tune survival;
    };

    /// Sample rate of every clip. [8000, 96000]
    int sampleRate = 44100;
    /// Loudness of the music sources and of the effect sources. [0, 1]
    float musicVolume = 0.5f;
    float sfxVolume = 0.9f;
    /// Entry i: the music of level index i.
    std::vector<LevelMusic> music;
    /// The main menu's music (hasMenuMusic false: the menu is silent).
    bool hasMenuMusic = false;
    Tune menuMusic;
    /// Entry k: the sound of player sound type k.
    std::vector<Sound> playerSounds;
    /// Entry k: the sound of enemy sound type k.
    std::vector<Sound> zombieSounds;
    /// Sounds of game events that no sound type names (landing, the robot's destruction, enemy shots...),
    /// synthesised only when asked for.
    std::vector<Sound> moreSounds;

    /// Every tune of the table: the menu's first, then each level's classic and survival music.
    std::vector<const Tune*> Tunes() const;
    /// The sound of moreSounds with the name, or null.
    const Sound* FindSound(std::string_view name) const;

    /// Reads JSON text; throws std::runtime_error naming the problem (malformed text, wrong types, an unknown
    /// waveform, scale, instrument or drum piece, a bad melody token or pattern, values out of range).
    static AudioTable FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static AudioTable FromFile(const std::filesystem::path& file);
};

} // namespace content
