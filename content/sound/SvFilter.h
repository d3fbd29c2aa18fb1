#pragma once

namespace content {

/// Response of a SvFilter.
enum class FilterMode { LowPass, BandPass, HighPass };

/// A state-variable filter (trapezoidal, stable under fast cutoff changes) with resonance.
///
/// The band-pass is normalised to unit gain at its centre. Cutoffs are clamped to [10 Hz, 0.45 × rate].
class SvFilter {
  public:
    explicit SvFilter(FilterMode mode = FilterMode::LowPass) : mode_(mode) {}

    /// Sets the cutoff in Hz and the resonance [0, 0.98] (0: no peak) for a sample rate.
    void Set(float cutoffHz, float resonance, int sampleRate);
    /// Filters one sample.
    float Process(float x) {
        switch (mode_) {
        case FilterMode::LowPass:
            return Run<FilterMode::LowPass>(x);
        case FilterMode::BandPass:
            return Run<FilterMode::BandPass>(x);
        case FilterMode::HighPass:
            return Run<FilterMode::HighPass>(x);
        }
        return x;
    }
    /// Filters one sample with the response fixed at compile time (for tight loops); ignores the mode.
    template <FilterMode M> float Run(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        if constexpr (M == FilterMode::LowPass) return v2;
        if constexpr (M == FilterMode::BandPass) return k_ * v1;
        return x - k_ * v1 - v2;
    }
    /// Filters count samples in place with the response fixed at compile time; the state stays in registers
    /// for the whole run.
    template <FilterMode M> void Run(float* x, int count) {
        float ic1 = ic1_, ic2 = ic2_;
        const float a1 = a1_, a2 = a2_, a3 = a3_, k = k_;
        for (int i = 0; i < count; ++i) {
            const float v0 = x[i];
            const float v3 = v0 - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            if constexpr (M == FilterMode::LowPass)
                x[i] = v2;
            else if constexpr (M == FilterMode::BandPass)
                x[i] = k * v1;
            else
                x[i] = v0 - k * v1 - v2;
        }
        ic1_ = ic1;
        ic2_ = ic2;
    }

  private:
    FilterMode mode_;
    float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 2.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

} // namespace content
