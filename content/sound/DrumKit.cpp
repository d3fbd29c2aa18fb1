/*
 * Synthesises the sounds of a drum kit from sines, noise and filters, and keeps the finished
 * samples. A request enters through Piece, which on the first strike has Render pick the matching
 * recipe, then NormalizeTo bring the result to the patch's level; later strikes get the stored
 * buffer. The recipes work at whatever level suits them, since normalising follows, so just the
 * ratios inside a recipe matter. Their generators start afresh with seeds made from seed_ plus
 * fixed offsets, so the order in which pieces are first struck does not change how they sound.
 */
#include "content/sound/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "content/sound/Noise.h"
#include "content/sound/Oscillator.h"
#include "content/sound/Shaper.h"
#include "content/sound/SineTable.h"
#include "content/sound/SvFilter.h"

namespace content {
namespace {

// ln(100): a decay time is the time to fall by 40 dB.
constexpr float FORTY_DB = 4.6052f;

void NormalizeTo(std::vector<float>& samples, float level) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const float g = level / peak;
    for (float& s : samples) s *= g;
    // Let the very end meet zero, whatever the decay left.
    const std::size_t fade = std::min<std::size_t>(samples.size(), 64);
    // Counts back from the end: the last sample is multiplied by 0, the one before by 1/64, and
    // the 64th from the end by 63/64.
    for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / 64.0f;
}

} // namespace

// Renders nothing yet. A sample rate of zero or less becomes 44100, because the recipes divide by
// the rate, and a zero seed becomes 1.
DrumKit::DrumKit(const DrumKitPatch& patch, int sampleRate, std::uint32_t seed)
    : patch_(patch), sampleRate_(sampleRate > 0 ? sampleRate : 44100), seed_(seed ? seed : 1u) {}

// The enum value indexes pieces_, rendered_ and the patch's levels alike, so the three must keep
// the order of DrumPiece. A flag marks a finished slot, not a test for an empty buffer. A finished
// slot is not written again, so the returned reference keeps its contents while the kit lives.
const std::vector<float>& DrumKit::Piece(DrumPiece piece) {
    const std::size_t i = static_cast<std::size_t>(piece);
    if (!rendered_[i]) {
        pieces_[i] = Render(piece);
        NormalizeTo(pieces_[i], patch_.levels[i]);
        rendered_[i] = true;
    }
    return pieces_[i];
}

// Ten pieces share eight recipes: the hats differ in decay and the toms in pitch. The high tom's
// factor of 1.5 is a fifth, so a low tom at 110 Hz gives a high one at 165 Hz.
std::vector<float> DrumKit::Render(DrumPiece piece) {
    switch (piece) {
    case DrumPiece::Kick:
        return Kick();
    case DrumPiece::Snare:
        return Snare();
    case DrumPiece::Clap:
        return Clap();
    case DrumPiece::Hat:
        return Hat(patch_.hatDecay);
    case DrumPiece::OpenHat:
        return Hat(patch_.openDecay);
    case DrumPiece::Shaker:
        return Shaker();
    case DrumPiece::Rim:
        return Rim();
    case DrumPiece::LowTom:
        return Tom(patch_.tomPitch);
    case DrumPiece::HighTom:
        return Tom(patch_.tomPitch * 1.5f);
    case DrumPiece::Crash:
        return Crash();
    }
    return {};
}

// A sine whose pitch drops quickly, plus a burst of high-passed noise for the beater.
std::vector<float> DrumKit::Kick() {
    const float rate = static_cast<float>(sampleRate_);
    const int n = static_cast<int>(std::max(patch_.kickDecay, 0.05f) * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 11u);
    SvFilter clickFilter(FilterMode::HighPass);
    clickFilter.Set(1500.0f, 0.0f, sampleRate_);
    double phase = 0.0;
    const float sweep = std::max(patch_.kickSweep, 0.002f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The pitch approaches kickEnd exponentially. With the defaults it starts at 160 Hz and
        // after 0.035 s stands at 48 + 112 / e, about 89 Hz.
        const float f = patch_.kickEnd + (patch_.kickPitch - patch_.kickEnd) * std::exp(-t / sweep);
        // The phase counts cycles and is summed step by step. Computing it as f · t would bend the
        // pitch wrongly, because f changes over time.
        phase += f / rate;
        const float attack = std::min(1.0f, t / 0.0015f);
        float body = SineTable::At(phase) * std::exp(-FORTY_DB * t / patch_.kickDecay) * attack;
        // Saturation follows the envelope here, so the loud start is driven harder than the tail.
        // The click is added afterwards and stays unshaped.
        body = Shaper::Drive(body, patch_.kickDrive);
        const float click = clickFilter.Process(noise.Next()) * std::exp(-t / 0.003f) * patch_.kickClick;
        out[static_cast<std::size_t>(i)] = body + click;
    }
    return out;
}

std::vector<float> DrumKit::Snare() {
    const float rate = static_cast<float>(sampleRate_);
    // The buffer lasts as long as the slower of the two decays, so neither part is cut before it
    // has fallen by 40 dB.
    const float length = std::max({patch_.snareToneDecay, patch_.snareNoiseDecay, 0.05f});
    const int n = static_cast<int>(length * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 23u);
    SvFilter rattle(FilterMode::HighPass);
    rattle.Set(patch_.snareCutoff, 0.15f, sampleRate_);
    SvFilter air(FilterMode::LowPass);
    air.Set(11000.0f, 0.0f, sampleRate_);
    double p1 = 0.0, p2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Both tones start a quarter sharp and settle within a few hundredths of a second: 185 Hz
        // begins at about 231 Hz.
        const float bend = 1.0f + 0.25f * std::exp(-t / 0.012f);
        p1 += patch_.snareTone * bend / rate;
        // 1.62 is not a whole ratio, so the second tone is no harmonic of the first, as with a
        // real drum head.
        p2 += patch_.snareTone * 1.62f * bend / rate;
        const float attack = std::min(1.0f, t / 0.001f);
        const float tone = (SineTable::At(p1) + 0.6f * SineTable::At(p2)) *
                           std::exp(-FORTY_DB * t / std::max(patch_.snareToneDecay, 0.01f));
        const float snap = air.Process(rattle.Process(noise.Next())) *
                           std::exp(-FORTY_DB * t / std::max(patch_.snareNoiseDecay, 0.01f));
        // snareNoise shifts the balance without removing the tone: at 0.7 the weights are 0.65 for
        // the tone and 1.12 for the noise, and at 1 the tone still keeps 0.5.
        out[static_cast<std::size_t>(i)] =
            attack * ((1.0f - 0.5f * patch_.snareNoise) * tone + patch_.snareNoise * 1.6f * snap);
    }
    return out;
}

std::vector<float> DrumKit::Clap() {
    const float rate = static_cast<float>(sampleRate_);
    const float tailStart = 0.026f;
    const int n = static_cast<int>((tailStart + std::max(patch_.clapDecay, 0.03f)) * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 37u);
    SvFilter band(FilterMode::BandPass);
    band.Set(patch_.clapCutoff, 0.35f, sampleRate_);
    SvFilter bright(FilterMode::HighPass);
    bright.Set(700.0f, 0.0f, sampleRate_);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Several hands a few milliseconds apart, then the room.
        float level = 0.0f;
        // The maximum lets the newest burst take over instead of adding to the older ones, so each
        // one peaks at 1. By 9 ms the first burst has fallen to about 0.08, and the level jumps
        // back up.
        for (float burst : {0.0f, 0.009f, 0.018f})
            if (t >= burst && t < tailStart) level = std::max(level, std::exp(-(t - burst) / 0.0035f));
        // The tail restarts at 0.7, above the roughly 0.1 that the third burst has left by 26 ms.
        if (t >= tailStart) level = 0.7f * std::exp(-FORTY_DB * (t - tailStart) / patch_.clapDecay);
        // Noise and filters run through the gaps as well, so the filter state stays continuous and
        // the level alone shapes the bursts.
        out[static_cast<std::size_t>(i)] = bright.Process(band.Process(noise.Next())) * level;
    }
    return out;
}

// Closed and open hat use the same seeds and filters, so they are the same metal ringing for a
// different time. The decay is clamped before it sets both the length and the envelope, which
// keeps the two in step and the divisor above zero.
std::vector<float> DrumKit::Hat(float decay) {
    const float rate = static_cast<float>(sampleRate_);
    decay = std::max(decay, 0.01f);
    const int n = static_cast<int>(decay * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Oscillator metal(Wave::Metal, seed_ + 41u);
    Noise noise(seed_ + 43u);
    SvFilter high(FilterMode::HighPass);
    high.Set(patch_.hatCutoff, 0.2f, sampleRate_);
    SvFilter second(FilterMode::HighPass);
    // A second high-pass in series, a little lower (5600 Hz for a cutoff of 7000 Hz), makes the
    // cut below the hat steeper.
    second.Set(patch_.hatCutoff * 0.8f, 0.0f, sampleRate_);
    const double increment = patch_.hatTone / rate;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float source = 0.65f * metal.Next(increment) + 0.45f * noise.Next();
        const float attack = std::min(1.0f, t / 0.0008f);
        out[static_cast<std::size_t>(i)] =
            second.Process(high.Process(source)) * attack * std::exp(-FORTY_DB * t / decay);
    }
    return out;
}

// Length, filter and envelope are fixed; the patch sets just the level. The fall has 98 ms left
// after the rise, enough to drop below 1% before the buffer ends.
std::vector<float> DrumKit::Shaker() {
    const float rate = static_cast<float>(sampleRate_);
    const int n = static_cast<int>(0.11f * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 53u);
    SvFilter band(FilterMode::BandPass);
    band.Set(6500.0f, 0.3f, sampleRate_);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Beads swing in before they hit: a soft rise, then a quick fall.
        const float level = t < 0.012f ? t / 0.012f : std::exp(-FORTY_DB * (t - 0.012f) / 0.09f);
        out[static_cast<std::size_t>(i)] = band.Process(noise.Next()) * level;
    }
    return out;
}

// Two fixed tones and a noise click. The 60 ms buffer outlasts the body's 35 ms decay, and there
// is no attack ramp, so the click strikes at full strength.
std::vector<float> DrumKit::Rim() {
    const float rate = static_cast<float>(sampleRate_);
    const int n = static_cast<int>(0.06f * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 61u);
    SvFilter band(FilterMode::BandPass);
    band.Set(3200.0f, 0.5f, sampleRate_);
    double p1 = 0.0, p2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        p1 += 1750.0 / rate;
        p2 += 820.0 / rate;
        const float body = (0.6f * SineTable::At(p1) + 0.8f * SineTable::At(p2)) * std::exp(-FORTY_DB * t / 0.035f);
        const float click = band.Process(noise.Next()) * std::exp(-t / 0.004f);
        out[static_cast<std::size_t>(i)] = body + 1.5f * click;
    }
    return out;
}

// The pitch takes part in the seed, so the two toms get different stick noise, and the stick's
// band moves with it: 880 Hz for a tom at 110 Hz.
std::vector<float> DrumKit::Tom(float pitch) {
    const float rate = static_cast<float>(sampleRate_);
    const float decay = std::max(patch_.tomDecay, 0.05f);
    const int n = static_cast<int>(decay * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise(seed_ + 71u + static_cast<std::uint32_t>(pitch));
    SvFilter stick(FilterMode::BandPass);
    stick.Set(pitch * 8.0f, 0.2f, sampleRate_);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The pitch starts at 1.6 times its final value: 110 Hz begins at 176 Hz and is near 134
        // Hz after 30 ms.
        const float f = pitch * (1.0f + 0.6f * std::exp(-t / 0.03f));
        phase += f / rate;
        const float attack = std::min(1.0f, t / 0.001f);
        // Unlike the kick, the sine is driven before its decay, so the saturation stays equal from
        // start to end.
        const float body = Shaper::Drive(SineTable::At(phase), 0.3f) * std::exp(-FORTY_DB * t / decay);
        out[static_cast<std::size_t>(i)] = attack * (body + 0.5f * stick.Process(noise.Next()) * std::exp(-t / 0.01f));
    }
    return out;
}

// Two metal oscillators with different seeds and pitches, 560 and 737 Hz, overlap with noise so
// that no single pitch stands out. The low-pass then softens the very top.
std::vector<float> DrumKit::Crash() {
    const float rate = static_cast<float>(sampleRate_);
    const float decay = std::max(patch_.crashDecay, 0.2f);
    const int n = static_cast<int>(decay * rate);
    std::vector<float> out(static_cast<std::size_t>(n));
    Oscillator metal(Wave::Metal, seed_ + 83u);
    Oscillator metal2(Wave::Metal, seed_ + 89u, 0.3);
    Noise noise(seed_ + 97u);
    SvFilter high(FilterMode::HighPass);
    high.Set(3800.0f, 0.1f, sampleRate_);
    SvFilter soft(FilterMode::LowPass);
    soft.Set(12500.0f, 0.0f, sampleRate_);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float source = 0.4f * metal.Next(560.0 / rate) + 0.3f * metal2.Next(737.0 / rate) + 0.6f * noise.Next();
        const float attack = std::min(1.0f, t / 0.002f);
        out[static_cast<std::size_t>(i)] =
            soft.Process(high.Process(source)) * attack * std::exp(-FORTY_DB * t / decay);
    }
    return out;
}

} // namespace content
