#pragma once
#include <array>

#include "content/sound/Adsr.h"

namespace content {

/// Produces the levels of an Adsr for one note, sample by sample.
class AdsrGenerator {
  public:
    /// A note held for heldSamples at sampleRate. Release is at least a few milliseconds, so no note ends in a
    /// click.
    AdsrGenerator(const Adsr& shape, int sampleRate, int heldSamples);

    /// Samples from the start to the end of the release.
    int length() const { return held_ + releaseSamples_; }
    /// The level of the next sample. [0, 1]
    float Next() {
        const int n = n_++;
        if (n >= held_) return Release(n);
        if (n < attackSamples_) {
            level_ = level_ + attackStep_ < 1.0f ? level_ + attackStep_ : 1.0f;
            return level_;
        }
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        return level_;
    }

    /// Multiplies count samples by the next count levels (× gain).
    void Apply(float* x, int count, float gain);

  private:
    static constexpr int RUN = 16;

    float Release(int n);

    float sustain_;
    float attackStep_;
    float decayCoef_;
    float releaseCoef_;
    int held_;
    int releaseSamples_;
    int attackSamples_;
    int n_ = 0;
    float level_ = 0.0f;
    // Powers of the decay and release factors, so runs of levels can be computed at once instead of one
    // from the other.
    std::array<float, RUN> decayPowers_{};
    std::array<float, RUN> releasePowers_{};
};

} // namespace content
