#include "content/sound/LoopEffects.h"

#include <algorithm>
#include <cmath>

#include "content/sound/SvFilter.h"

namespace content {
namespace {
constexpr int FILTER_BLOCK = 128;
constexpr double PI = 3.141592653589793;
} // namespace

std::vector<float> LoopEffects::Echo(const std::vector<float>& loop, int delaySamples, float feedback, float dampingHz,
                                     int sampleRate) {
    const int n = static_cast<int>(loop.size());
    std::vector<float> wet(loop.size(), 0.0f);
    if (n == 0 || delaySamples <= 0) return wet;
    const int d = delaySamples % n;
    if (d == 0) return wet;
    feedback = std::clamp(feedback, 0.0f, 0.9f);
    // A one-pole low-pass in the loop: each repeat a little darker than the one before.
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * PI * dampingHz / std::max(sampleRate, 1)));
    const float* x = loop.data();
    float* w = wet.data();
    // First the repeats that the loop's end sends round to its start: a dozen delays back is far enough for
    // every audible repeat; then the whole loop, which reads them at its start.
    const int warm = std::min(n, 12 * d);
    float y = 0.0f;
    for (int i = n - warm; i < n; ++i) {
        const int j = i >= d ? i - d : i - d + n;
        y += a * (x[j] + feedback * w[j] - y);
        w[i] = y;
    }
    for (int i = 0; i < d; ++i) {
        const int j = i - d + n;
        y += a * (x[j] + feedback * w[j] - y);
        w[i] = y;
    }
    for (int i = d; i < n; ++i) {
        const int j = i - d;
        y += a * (x[j] + feedback * w[j] - y);
        w[i] = y;
    }
    return wet;
}

void LoopEffects::Sweep(std::vector<float>& loop, float fromHz, float toHz, int cycles, float resonance,
                        int sampleRate) {
    const int n = static_cast<int>(loop.size());
    if (n == 0 || fromHz <= 0.0f || toHz <= 0.0f) return;
    cycles = std::max(cycles, 1);
    SvFilter filter(FilterMode::LowPass);
    const double octaves = std::log2(static_cast<double>(toHz) / fromHz);
    auto set = [&](int i) {
        // Whole cycles per loop: the cutoff at the end meets the cutoff at the start.
        const double open = 0.5 - 0.5 * std::cos(2.0 * PI * cycles * static_cast<double>(i) / n);
        filter.Set(static_cast<float>(fromHz * std::exp2(octaves * open)), resonance, sampleRate);
    };
    // Settle the filter on the loop's last stretch (a copy: those samples are written later), then write
    // from the start.
    const int warm = std::min(n, sampleRate / 2);
    float scratch[FILTER_BLOCK];
    for (int i = n - warm; i < n; i += FILTER_BLOCK) {
        const int count = std::min(FILTER_BLOCK, n - i);
        set(i);
        std::copy(loop.begin() + i, loop.begin() + i + count, scratch);
        filter.Run<FilterMode::LowPass>(scratch, count);
    }
    for (int i = 0; i < n; i += FILTER_BLOCK) {
        set(i);
        filter.Run<FilterMode::LowPass>(loop.data() + i, std::min(FILTER_BLOCK, n - i));
    }
}

std::vector<float> LoopEffects::Ducking(std::size_t length, const std::vector<long>& triggers, float depth,
                                        int recoverySamples) {
    std::vector<float> gain(length, 1.0f);
    const long n = static_cast<long>(length);
    if (n == 0 || depth <= 0.0f || recoverySamples <= 0 || triggers.empty()) return gain;
    depth = std::clamp(depth, 0.0f, 0.9f);
    const int span = static_cast<int>(std::min<long>(recoverySamples, n));
    // The shape of one dip: quick down, smooth rise back (the breathing of a side-chained compressor).
    std::vector<float> dip(static_cast<std::size_t>(span));
    for (int k = 0; k < span; ++k) {
        const float x = static_cast<float>(k) / static_cast<float>(span);
        const float attack = std::min(1.0f, static_cast<float>(k) / 64.0f);
        dip[static_cast<std::size_t>(k)] = 1.0f - depth * attack * (1.0f - x) * (1.0f - x);
    }
    for (long trigger : triggers) {
        long at = ((trigger % n) + n) % n;
        for (int k = 0; k < span; ++k) {
            float& slot = gain[static_cast<std::size_t>(at)];
            slot = std::min(slot, dip[static_cast<std::size_t>(k)]);
            if (++at == n) at = 0;
        }
    }
    return gain;
}

} // namespace content
