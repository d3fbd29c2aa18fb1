#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Tone.h"

namespace content {

/// What the game's sounds and tunes are made of (data/audio.json); SoundLibrary synthesises them.
struct AudioTable {
    /// One synthesised note of a sound effect.
    struct Note {
        /// The oscillator settings, pitch slide and envelope.
        engine::Tone tone;
        /// Seconds from the start of the sound. [>= 0]
        float offset = 0.0f;
    };
    /// A short sound effect: notes mixed together, then filtered.
    struct Sound {
        /// The sound type's name ("Blaster_Shot", "Death", ...).
        std::string name;
        /// Loudness of the source that plays it. [0, 1]
        float volume = 1.0f;
        /// Seconds of game time during which an enemy sound is not repeated. [>= 0]
        float interval = 0.0f;
        std::vector<Note> notes;
        /// Cut-off of a low-pass and a high-pass filter in Hz (0: none).
        float lowPass = 0.0f;
        float highPass = 0.0f;
        /// Echo delay in seconds (0: none), feedback [0, 1) and number of repeats.
        float echoDelay = 0.0f;
        float echoFeedback = 0.0f;
        int echoRepeats = 0;
        /// The sound's settings as text; two sounds with the same key synthesise to the same clip.
        std::string key;
    };
    /// A short musical loop: four bars of bass, chords, a lead melody and drums.
    struct Tune {
        std::string name;
        /// Beats per minute. [> 0]
        float bpm = 120.0f;
        /// Note number of the key's root (69 = A4).
        int root = 45;
        /// Semitone steps of the scale from the root (seven entries).
        std::vector<int> scale;
        /// Scale degree of each bar's chord; the loop has one bar per entry.
        std::vector<int> chords;
        /// Scale degree of each eighth note of the lead, or REST.
        std::vector<int> melody;
        engine::Waveform lead = engine::Waveform::Square;
        engine::Waveform bass = engine::Waveform::Saw;
        bool drums = true;
        std::string key;
    };
    /// The music of one level index.
    struct LevelMusic {
        Tune classic;
        /// False for a level without survival music.
        bool hasSurvival = false;
        Tune survival;
    };

    /// Marks an eighth note of the melody without a note.
    static constexpr int REST = -1000;

    /// Sample rate of every clip. [8000, 96000]
    int sampleRate = 22050;
    /// Loudness of the music sources and of the effect sources. [0, 1]
    float musicVolume = 0.5f;
    float sfxVolume = 0.9f;
    /// Entry i: the music of level index i.
    std::vector<LevelMusic> music;
    /// Entry k: the sound of player sound type k.
    std::vector<Sound> playerSounds;
    /// Entry k: the sound of enemy sound type k.
    std::vector<Sound> zombieSounds;

    /// Reads JSON text; throws std::runtime_error naming the problem (malformed text, wrong types, an unknown
    /// waveform or scale, a bad melody token, values out of range).
    static AudioTable FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static AudioTable FromFile(const std::filesystem::path& file);
};

} // namespace content
