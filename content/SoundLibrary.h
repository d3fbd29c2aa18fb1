#pragma once
#include <filesystem>
#include <vector>

#include "content/AudioTable.h"

namespace engine {
class AudioClip;
}

namespace content {

/// Synthesises the game's sounds and music loops from the audio table.
///
/// Clips are made once per process and kept until it ends (they are immutable), so every world and every
/// sound source may point at them for as long as it lives; a second start-up reuses them instead of
/// synthesising again. A clip's samples are only made when first needed (see engine::AudioClip): a music
/// loop's length is known from its bars, so a run that never plays a sound aloud never synthesises its music.
/// With a cache folder set, made samples are kept there between runs and loaded from there, and a kept effect's
/// length is read from its file without its samples.
class SoundLibrary {
  public:
    /// Version of the synthesiser: raise it with any change that alters the samples some recipe makes, so
    /// the samples kept from earlier runs are made again.
    static constexpr int GENERATOR_VERSION = 1;

    /// The clip of a sound effect at sampleRate.
    static const engine::AudioClip& Sound(const AudioTable::Sound& sound, int sampleRate);
    /// The clip of a music loop at sampleRate; its length is exactly the loop's bars, so it repeats seamlessly.
    static const engine::AudioClip& Tune(const AudioTable::Tune& tune, int sampleRate);

    /// Mono samples of a sound effect, normalised to a 0.9 peak.
    static std::vector<float> RenderSound(const AudioTable::Sound& sound, int sampleRate);
    /// Mono samples of one pass of a music loop, mastered to the tune's loudness, with every tail wrapped
    /// round to the start.
    static std::vector<float> RenderTune(const AudioTable::Tune& tune, int sampleRate);
    /// Seconds one pass of the loop lasts at sampleRate (the tempo is rounded to whole samples per step).
    static float TuneLength(const AudioTable::Tune& tune, int sampleRate);

    /// The folder where clips' samples are kept between runs (empty: none, every clip is synthesised). Clips
    /// made before take the folder in effect when their samples are made.
    static void SetCacheFolder(std::filesystem::path folder);
    static std::filesystem::path CacheFolder();
    /// Keys of the stored samples of a sound and of a tune (see SoundCache).
    static std::uint64_t CacheKey(const AudioTable::Sound& sound, int sampleRate,
                                  int generatorVersion = GENERATOR_VERSION);
    static std::uint64_t CacheKey(const AudioTable::Tune& tune, int sampleRate,
                                  int generatorVersion = GENERATOR_VERSION);

    /// Makes the table's clips on a thread of their own so that none is made in the middle of play, and returns
    /// at once. heard: a sound device plays them, so every clip's samples are made, the main menu's music first,
    /// then the effects, then the levels' music. Unheard, only the effects whose length is not known yet are made
    /// (a voice's end needs it; the music's length is known ahead, and the cache tells a kept effect's). A clip
    /// played before it is made waits for it and is made next (see ClipPreparer). Clips already made are left out;
    /// the work stops between clips when the process ends.
    static void PrepareInBackground(const AudioTable& audio, bool heard);
    /// Waits until the background work asked for so far is done (for tests and orderly shutdown).
    static void WaitForBackground();
};

} // namespace content
