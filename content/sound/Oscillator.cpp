#include "content/sound/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "content/sound/SineTable.h"

namespace content {
namespace {

// Ratios of the six squares of a metal voice: the spread of an analogue drum machine's cymbal, inharmonic
// enough that no pitch stands out.
constexpr std::array<double, 6> METAL_RATIOS{1.0, 1.4827, 1.8003, 2.5460, 2.6303, 3.8968};

// Correction of a unit step at phase 0 for a phase advancing dt per sample.
inline double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double Wrap(double p) { return p - std::floor(p); }

} // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed, double startPhase)
    : wave_(wave), phase_(Wrap(startPhase)), noise_(seed) {
    for (std::size_t i = 0; i < metal_.size(); ++i) metal_[i] = Wrap(startPhase + 0.17 * static_cast<double>(i));
    held_ = noise_.Next();
}

void Oscillator::SetDuty(float duty) { duty_ = std::clamp(duty, 0.05f, 0.95f); }

float Oscillator::Next(double increment, double phaseOffset) {
    const double dt = std::clamp(increment, 0.0, 0.49);
    const double p = phaseOffset != 0.0 ? Wrap(phase_ + phaseOffset) : phase_;
    float out = 0.0f;
    switch (wave_) {
    case Wave::Sine:
        out = SineTable::At(p);
        break;
    case Wave::Saw:
        out = static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
        break;
    case Wave::Square: {
        const double d = duty_;
        double v = p < d ? 1.0 : -1.0;
        v += Blep(p, dt);
        v -= Blep(Wrap(p + 1.0 - d), dt);
        // Centre the pulse so that narrow duties carry no offset.
        out = static_cast<float>(v - (2.0 * d - 1.0));
        break;
    }
    case Wave::Triangle:
        out = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        break;
    case Wave::Noise:
        out = noise_.Next();
        break;
    case Wave::Grit:
        out = held_;
        break;
    case Wave::Metal: {
        float sum = 0.0f;
        for (std::size_t i = 0; i < metal_.size(); ++i) {
            sum += metal_[i] < 0.5 ? 1.0f : -1.0f;
            metal_[i] += dt * METAL_RATIOS[i];
            if (metal_[i] >= 1.0) metal_[i] -= std::floor(metal_[i]);
        }
        out = sum * (1.0f / 6.0f);
        break;
    }
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Wave::Grit) held_ = noise_.Next();
    }
    return out;
}

namespace {

// Oscillator blocks are computed on a fixed-point phase (the full 32-bit range is one cycle) in runs of a
// fixed length without branches, which the compiler turns into vector code.
constexpr int RUN = 32;
constexpr float FROM_24_BITS = 1.0f / 16777216.0f;

inline float PhaseOf(std::uint32_t q) { return static_cast<float>(static_cast<std::int32_t>(q >> 8)) * FROM_24_BITS; }

// A phase offset in cycles as a fixed-point step (only its fraction counts).
inline std::uint32_t OffsetOf(float cycles) {
    const float fraction = cycles - static_cast<float>(static_cast<int>(cycles));
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(fraction * 1073741824.0f)) << 2;
}

// The polynomial step correction at phase t for a step of dt, both in cycles.
inline float BlepAt(float t, float dt, float invDt) {
    const float a = t * invDt;
    const float b = (t - 1.0f) * invDt;
    const float low = t < dt ? 1.0f : 0.0f;
    const float high = t > 1.0f - dt ? 1.0f : 0.0f;
    return low * (a + a - a * a - 1.0f) + high * (b * b + b + b + 1.0f);
}

// sin(2π·t) for t in [0, 1): folded to a quarter cycle and a Taylor series to the ninth power (error
// below −100 dB).
inline float SineOf(float t) {
    const float u = t - 0.5f;
    const float au = std::fabs(u);
    const float x = 6.2831853f * std::min(au, 0.5f - au);
    const float x2 = x * x;
    const float s = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
    return -std::copysign(s, u);
}

void SawRun(float* __restrict out, std::uint32_t ph, std::uint32_t inc, float dt) {
    const float invDt = 1.0f / dt;
    for (int i = 0; i < RUN; ++i) {
        const float t = PhaseOf(ph + inc * static_cast<std::uint32_t>(i));
        out[i] = 2.0f * t - 1.0f - BlepAt(t, dt, invDt);
    }
}

void SquareRun(float* __restrict out, std::uint32_t ph, std::uint32_t inc, float dt, float duty) {
    const float invDt = 1.0f / dt;
    const std::uint32_t fall = static_cast<std::uint32_t>(static_cast<std::uint64_t>(duty * 4294967296.0));
    const float centre = 2.0f * duty - 1.0f;
    for (int i = 0; i < RUN; ++i) {
        const std::uint32_t q = ph + inc * static_cast<std::uint32_t>(i);
        const float t = PhaseOf(q);
        const float r = PhaseOf(q - fall);
        const float high = t < duty ? 1.0f : -1.0f;
        out[i] = high + BlepAt(t, dt, invDt) - BlepAt(r, dt, invDt) - centre;
    }
}

void TriangleRun(float* __restrict out, std::uint32_t ph, std::uint32_t inc) {
    for (int i = 0; i < RUN; ++i) {
        const float d = PhaseOf(ph + inc * static_cast<std::uint32_t>(i)) - 0.5f;
        out[i] = 1.0f - 4.0f * (d < 0.0f ? -d : d);
    }
}

void SineRun(float* __restrict out, std::uint32_t ph, std::uint32_t inc, const float* __restrict offsets) {
    if (offsets) {
        for (int i = 0; i < RUN; ++i)
            out[i] = SineOf(PhaseOf(ph + inc * static_cast<std::uint32_t>(i) + OffsetOf(offsets[i])));
    } else {
        for (int i = 0; i < RUN; ++i) out[i] = SineOf(PhaseOf(ph + inc * static_cast<std::uint32_t>(i)));
    }
}

} // namespace

void Oscillator::Add(float* out, int count, double increment, float level, const float* phaseOffsets) {
    const bool noisy = wave_ == Wave::Noise || wave_ == Wave::Grit || wave_ == Wave::Metal;
    if (noisy || (phaseOffsets && wave_ != Wave::Sine)) {
        // Noise voices and modulated non-sine voices are rare in instruments; the general path serves them.
        for (int i = 0; i < count; ++i) out[i] += level * Next(increment, phaseOffsets ? phaseOffsets[i] : 0.0);
        return;
    }
    const double dt = std::clamp(increment, 1e-9, 0.49);
    const std::uint32_t inc = static_cast<std::uint32_t>(dt * 4294967296.0);
    std::uint32_t ph = static_cast<std::uint32_t>(static_cast<std::uint64_t>(phase_ * 4294967296.0));
    float run[RUN];
    for (int done = 0; done < count; done += RUN) {
        const int n = std::min(RUN, count - done);
        switch (wave_) {
        case Wave::Saw:
            SawRun(run, ph, inc, static_cast<float>(dt));
            break;
        case Wave::Square:
            SquareRun(run, ph, inc, static_cast<float>(dt), duty_);
            break;
        case Wave::Triangle:
            TriangleRun(run, ph, inc);
            break;
        default:
            SineRun(run, ph, inc, phaseOffsets ? phaseOffsets + done : nullptr);
            break;
        }
        float* dst = out + done;
        if (n == RUN) {
            for (int i = 0; i < RUN; ++i) dst[i] += level * run[i];
        } else {
            for (int i = 0; i < n; ++i) dst[i] += level * run[i];
        }
        ph += inc * static_cast<std::uint32_t>(n);
    }
    phase_ = static_cast<double>(ph) / 4294967296.0;
}

} // namespace content
