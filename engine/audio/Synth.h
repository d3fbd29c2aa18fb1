#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {

class AudioClip;

/// A small synthesiser for making every sound and tune of the game in code, at start-up.
///
/// Buffers are mono float samples at sampleRate. Notes are rendered, mixed into longer buffers at offsets,
/// filtered, and finally turned into clips. Noise is deterministic for a given seed.
class Synth {
  public:
    explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

    int sampleRate() const { return sampleRate_; }
    /// Number of samples in seconds of sound.
    int SamplesFor(float seconds) const;

    /// Renders one note, including its release.
    std::vector<float> Render(const Tone& tone);
    /// Adds src × gain into dst starting at offset seconds, growing dst when needed.
    void MixInto(std::vector<float>& dst, const std::vector<float>& src, float offsetSeconds, float gain = 1.0f) const;
    /// Renders a note and mixes it in at offset seconds.
    void AddNote(std::vector<float>& dst, const Tone& tone, float offsetSeconds);
    /// Silence of the given length.
    std::vector<float> Silence(float seconds) const;

    /// One-pole low-pass filter with the cutoff in Hz, in place.
    void LowPass(std::vector<float>& buffer, float cutoffHz) const;
    /// One-pole high-pass filter with the cutoff in Hz, in place.
    void HighPass(std::vector<float>& buffer, float cutoffHz) const;
    /// Feedback echo: delay in seconds, feedback gain [0, 1), in place (the buffer grows by the tail).
    void Echo(std::vector<float>& buffer, float delaySeconds, float feedback, int repeats = 3) const;
    /// Scales so that the loudest sample is peak. [0, 1]
    static void Normalize(std::vector<float>& buffer, float peak = 0.9f);
    /// Multiplies every sample by gain.
    static void Gain(std::vector<float>& buffer, float gain);
    /// Limits samples to [−1, 1] with a soft knee.
    static void SoftClip(std::vector<float>& buffer);

    /// Pitch of a note number (69 = A4 = 440 Hz, 12 steps per octave).
    static float NoteFrequency(int midiNote);

    /// A mono clip from a buffer.
    std::unique_ptr<AudioClip> MakeClip(const std::string& name, std::vector<float> buffer) const;

  private:
    float NextNoise();

    int sampleRate_;
    std::uint32_t noiseState_;
};

} // namespace engine
