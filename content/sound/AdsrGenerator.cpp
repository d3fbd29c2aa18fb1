#include "content/sound/AdsrGenerator.h"

#include <algorithm>
#include <cmath>

namespace content {

AdsrGenerator::AdsrGenerator(const Adsr& shape, int sampleRate, int heldSamples)
    : sustain_(std::clamp(shape.sustain, 0.0f, 1.0f)), held_(std::max(heldSamples, 1)) {
    const float rate = static_cast<float>(sampleRate);
    attackSamples_ = std::max(1, static_cast<int>(shape.attack * rate));
    attackStep_ = 1.0f / static_cast<float>(attackSamples_);
    const float decaySamples = std::max(1.0f, shape.decay * rate);
    // Five time constants: the decay has come within 1% of the sustain level when its time is up.
    decayCoef_ = std::exp(-5.0f / decaySamples);
    releaseSamples_ = std::max(static_cast<int>(0.003f * rate), static_cast<int>(shape.release * rate));
    releaseCoef_ = std::exp(-6.9f / static_cast<float>(std::max(releaseSamples_, 1)));
    float d = 1.0f, r = 1.0f;
    for (int k = 0; k < RUN; ++k) {
        d *= decayCoef_;
        r *= releaseCoef_;
        decayPowers_[static_cast<std::size_t>(k)] = d;
        releasePowers_[static_cast<std::size_t>(k)] = r;
    }
}

void AdsrGenerator::Apply(float* x, int count, float gain) {
    int i = 0;
    while (i < count) {
        const int left = count - i;
        if (left >= RUN && n_ >= attackSamples_ && n_ + RUN <= held_) {
            // Decay towards the sustain level: level k of the run is sustain + (level − sustain) · coef^(k+1).
            const float sustain = sustain_;
            const float above = level_ - sustain;
            float* run = x + i;
            for (int k = 0; k < RUN; ++k)
                run[k] *= (sustain + above * decayPowers_[static_cast<std::size_t>(k)]) * gain;
            level_ = sustain + above * decayPowers_[RUN - 1];
            n_ += RUN;
            i += RUN;
        } else if (left >= RUN && n_ >= held_ && n_ + RUN + 32 <= held_ + releaseSamples_) {
            // Release, short of the final glide to zero.
            const float level = level_;
            float* run = x + i;
            for (int k = 0; k < RUN; ++k) run[k] *= level * releasePowers_[static_cast<std::size_t>(k)] * gain;
            level_ = level * releasePowers_[RUN - 1];
            n_ += RUN;
            i += RUN;
        } else {
            x[i] *= Next() * gain;
            ++i;
        }
    }
}

float AdsrGenerator::Release(int n) {
    if (n >= held_ + releaseSamples_) return 0.0f;
    level_ *= releaseCoef_;
    // The last few samples glide to zero so the tail never stops on a step.
    const int left = held_ + releaseSamples_ - n;
    if (left < 32) level_ *= static_cast<float>(left) / 32.0f;
    return level_;
}

} // namespace content
