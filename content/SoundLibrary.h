#pragma once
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
/// synthesising again.
class SoundLibrary {
  public:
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
};

} // namespace content
