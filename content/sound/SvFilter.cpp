/*
 * Turns cutoff and resonance into the coefficients used for each sample, leaving the running state
 * alone so the filter can be retuned mid-signal.
 */
#include "content/sound/SvFilter.h"

#include <algorithm>
#include <cmath>

namespace content {

void SvFilter::Set(float cutoffHz, float resonance, int sampleRate) {
    const float rate = static_cast<float>(sampleRate > 0 ? sampleRate : 44100);
    // Below half the rate the tangent stays finite and positive.
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * rate);
    const float g = std::tan(3.14159265f * fc / rate);
    // Damping: resonance 0 gives 2, 0.5 gives 1.
    k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

} // namespace content
