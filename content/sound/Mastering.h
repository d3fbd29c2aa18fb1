#pragma once
#include <vector>

namespace content {

/// Loudness measurement, levelling and the final limiter of the game's audio.
class Mastering {
  public:
    /// Root-mean-square level and peak of samples.
    struct Loudness {
        /// Root-mean-square level and largest magnitude, linear. [0, 1] for a clip
        float rms = 0.0f;
        float peak = 0.0f;
        /// rms in dB (−120 for silence).
        float rmsDb() const;
        /// peak in dB (−120 for silence).
        float peakDb() const;
    };

    static Loudness Measure(const std::vector<float>& samples);
    /// RMS over the stretches that sound (blocks of 2048 samples above −70 dB), so a part that plays only
    /// half the loop is levelled by how loud it is while it plays.
    static float ActiveRms(const std::vector<float>& samples);
    /// A soft limiter: unchanged up to knee, then bending smoothly so that no sample reaches ceiling.
    /// [0 < knee < ceiling <= 1]
    static float Limit(float x, float knee, float ceiling);
    /// Removes the constant offset (it would cost headroom and thump when playback starts or stops), brings
    /// samples to targetDb RMS with the limiter keeping every peak below ceiling, then measures again and
    /// makes up what the limiter took, so every loop ends up equally loud.
    static void Master(std::vector<float>& samples, float targetDb, float knee, float ceiling);
    /// Scales samples so that the loudest is peak.
    static void NormalizePeak(std::vector<float>& samples, float peak);
};

} // namespace content
