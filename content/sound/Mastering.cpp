#include "content/sound/Mastering.h"

#include <algorithm>
#include <cmath>

#include "content/sound/Samples.h"
#include "content/sound/Shaper.h"

namespace content {
namespace {

float ToDb(float v) { return v > 1e-6f ? 20.0f * std::log10(v) : -120.0f; }

// The limiter's curve without branches, so a whole loop goes through it in vector code: the same soft clip
// as Shaper's, taken over the room between knee and ceiling.
inline float LimitSmoothly(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    const float room = ceiling - knee;
    const float beyond = a > knee ? 1.0f : 0.0f;
    const float sign = x < 0.0f ? -1.0f : 1.0f;
    // Past three rooms above the knee the curve has flattened out at the ceiling.
    const float over = (std::min(a, knee + 3.0f * room) - knee) * (1.0f / room);
    const float o2 = over * over;
    const float bent = knee + room * 0.999f * over * (27.0f + o2) / (27.0f + 9.0f * o2);
    return x + beyond * (sign * bent - x);
}

constexpr std::size_t LIMIT_RUN = 32;

// A fixed run through the limiter, which the compiler makes vector code of.
void LimitRun(float* __restrict out, const float* __restrict in, float offset, float gain, float knee, float ceiling) {
    for (std::size_t i = 0; i < LIMIT_RUN; ++i) out[i] = LimitSmoothly((in[i] - offset) * gain, knee, ceiling);
}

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

float Mastering::Limit(float x, float knee, float ceiling) { return LimitSmoothly(x, knee, ceiling); }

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
    float* x = samples.data();
    const std::size_t count = samples.size();
    std::size_t i = 0;
    float run[LIMIT_RUN];
    for (; i + LIMIT_RUN <= count; i += LIMIT_RUN) {
        LimitRun(run, x + i, offset, gain, knee, ceiling);
        std::copy(run, run + LIMIT_RUN, x + i);
    }
    for (; i < count; ++i) x[i] = LimitSmoothly((x[i] - offset) * gain, knee, ceiling);
    // Limiting took a little off the peaks; make it up with a last gain that keeps them under the ceiling.
    const Loudness reached = Measure(samples);
    if (reached.rms <= 0.0f || reached.peak <= 0.0f) return;
    const float makeUp = std::min(target / reached.rms, ceiling / reached.peak);
    if (makeUp != 1.0f)
        for (std::size_t j = 0; j < count; ++j) x[j] *= makeUp;
}

void Mastering::NormalizePeak(std::vector<float>& samples, float peak) {
    const float loudest = Measure(samples).peak;
    if (loudest <= 0.0f) return;
    const float g = peak / loudest;
    for (float& s : samples) s *= g;
}

} // namespace content
