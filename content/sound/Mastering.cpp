#include "content/sound/Mastering.h"

#include <algorithm>
#include <cmath>

#include "content/sound/Samples.h"
#include "content/sound/Shaper.h"

namespace content {
namespace {

float ToDb(float v) { return v > 1e-6f ? 20.0f * std::log10(v) : -120.0f; }

float Peak(const float* x, std::size_t n) {
    float p0 = 0.0f, p1 = 0.0f;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        p0 = std::max(p0, std::fabs(x[i]));
        p1 = std::max(p1, std::fabs(x[i + 1]));
    }
    for (; i < n; ++i) p0 = std::max(p0, std::fabs(x[i]));
    return std::max(p0, p1);
}

} // namespace

float Mastering::Loudness::rmsDb() const { return ToDb(rms); }

float Mastering::Loudness::peakDb() const { return ToDb(peak); }

Mastering::Loudness Mastering::Measure(const std::vector<float>& samples) {
    Loudness l;
    if (samples.empty()) return l;
    l.peak = Peak(samples.data(), samples.size());
    l.rms = static_cast<float>(
        std::sqrt(Samples::SumSquares(samples.data(), samples.size()) / static_cast<double>(samples.size())));
    return l;
}

float Mastering::ActiveRms(const std::vector<float>& samples) {
    constexpr std::size_t BLOCK = 2048;
    constexpr double FLOOR = 1e-7; // −70 dB
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start < samples.size(); start += BLOCK) {
        const std::size_t count = std::min(samples.size() - start, BLOCK);
        const double block = Samples::SumSquares(samples.data() + start, count);
        if (block / static_cast<double>(count) > FLOOR) {
            sum += block;
            counted += count;
        }
    }
    return counted ? static_cast<float>(std::sqrt(sum / static_cast<double>(counted))) : 0.0f;
}

float Mastering::Limit(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    const float bent = knee + room * Shaper::SoftClip((a - knee) / room) * 0.999f;
    return x < 0.0f ? -bent : bent;
}

void Mastering::Master(std::vector<float>& samples, float targetDb, float knee, float ceiling) {
    if (samples.empty()) return;
    const double n = static_cast<double>(samples.size());
    double sum = 0.0;
    for (float s : samples) sum += s;
    const double mean = sum / n;
    const double power = Samples::SumSquares(samples.data(), samples.size()) / n - mean * mean;
    if (power <= 0.0) return;
    const float target = std::pow(10.0f, targetDb / 20.0f);
    const float gain = target / static_cast<float>(std::sqrt(power));
    const float offset = static_cast<float>(mean);
    double reachedPower = 0.0;
    float peak = 0.0f;
    for (float& s : samples) {
        s = Limit((s - offset) * gain, knee, ceiling);
        reachedPower += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // Limiting took a little off the peaks; make it up with a last gain that keeps them under the ceiling.
    const float reached = static_cast<float>(std::sqrt(reachedPower / n));
    if (reached <= 0.0f || peak <= 0.0f) return;
    const float makeUp = std::min(target / reached, ceiling / peak);
    if (makeUp != 1.0f)
        for (float& s : samples) s *= makeUp;
}

void Mastering::NormalizePeak(std::vector<float>& samples, float peak) {
    const float loudest = Measure(samples).peak;
    if (loudest <= 0.0f) return;
    const float g = peak / loudest;
    for (float& s : samples) s *= g;
}

} // namespace content
