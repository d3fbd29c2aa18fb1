#pragma once
#include <array>
#include <cstdint>

#include "content/sound/Noise.h"
#include "content/sound/Wave.h"

namespace content {

/// One running oscillator of any Wave, advanced a sample at a time.
///
/// The saw and the pulse are band-limited (polynomial corrections at their edges), so high notes and fast
/// sweeps do not alias into harsh tones. Noise waves are deterministic for a seed.
class Oscillator {
  public:
    explicit Oscillator(Wave wave = Wave::Sine, std::uint32_t seed = 1, double startPhase = 0.0);

    /// Share of a pulse's period spent high. [0.05, 0.95]
    void SetDuty(float duty);
    /// The next sample for a frequency given as cycles per sample (Hz ÷ sample rate), with an optional phase
    /// offset in cycles (phase modulation). [increment >= 0]
    float Next(double increment, double phaseOffset = 0.0);
    /// Adds count samples × level into out at a fixed increment, with optional per-sample phase offsets in
    /// cycles (null: none): the sound of count calls of Next, computed in vector-friendly runs (fixed-point
    /// phase, polynomial sine).
    void Add(float* out, int count, double increment, float level, const float* phaseOffsets);

  private:
    Wave wave_;
    double phase_;
    float duty_ = 0.5f;
    float held_ = 0.0f;
    Noise noise_;
    std::array<double, 6> metal_{};
};

} // namespace content
