/*
 * Turns the recipe of a sound effect into one finished mono buffer. RenderLayer synthesises a
 * layer by itself; Render adds the layers at their offsets and treats the sum as a whole. The
 * order there matters: filters and echo change the peak, so normalising follows them, and the
 * trimming threshold is measured against the normalised level. Nothing is kept between calls, and
 * the seeds come from the recipe's name, so the same recipe gives the same samples.
 */
#include "content/sound/EffectSynth.h"

#include <algorithm>
#include <cmath>

#include "content/sound/AdsrGenerator.h"
#include "content/sound/Mastering.h"
#include "content/sound/Oscillator.h"
#include "content/sound/Seed.h"
#include "content/sound/Shaper.h"
#include "content/sound/SineTable.h"
#include "content/sound/SvFilter.h"

namespace content {
namespace {

// Pitch, cutoff, modulation index and tremolo are worked out once per this many samples and held
// in between, which is about 0.36 ms at 44100 Hz.
constexpr int BLOCK = 16;
constexpr double TWO_PI = 6.283185307179586;

// Filters in place, without resonance and with a new filter for each call, so no state carries
// over between passes.
void Filter(std::vector<float>& samples, FilterMode mode, float cutoff, int sampleRate) {
    SvFilter f(mode);
    f.Set(cutoff, 0.0f, sampleRate);
    for (float& s : samples) s = f.Process(s);
}

} // namespace

// The result is longer than duration: the envelope adds its release after the held samples. The
// layer's offset is left to Render.
std::vector<float> EffectSynth::RenderLayer(const EffectLayer& layer, int sampleRate, unsigned seed) {
    const double rate = sampleRate;
    const int held = std::max(1, static_cast<int>(std::lround(layer.duration * rate)));
    AdsrGenerator envelope(layer.envelope, sampleRate, held);
    const int length = envelope.length();
    std::vector<float> out(static_cast<std::size_t>(length), 0.0f);

    Oscillator osc(layer.wave, seed);
    osc.SetDuty(layer.duty);
    // Another seed and start phase keep the twin from starting in step with the first oscillator.
    Oscillator twin(layer.wave, seed * 2654435761u + 1u, 0.37);
    twin.SetDuty(layer.duty);
    Oscillator modulator(Wave::Sine);
    const bool hasTwin = layer.detune != 0.0f;
    const double twinRatio = std::exp2(layer.detune / 1200.0);
    // Testing both indices lets a modulation grow from zero as well as fade to it.
    const bool fm = layer.fmRatio > 0.0f && (layer.fmIndex > 0.0f || layer.fmEndIndex > 0.0f);

    // The lower limit of 1 Hz keeps the ratio f1 / f0 finite and positive for the power below.
    const double f0 = std::clamp(layer.frequency, 1.0f, 20000.0f);
    const double f1 = std::clamp(layer.endFrequency, 1.0f, 20000.0f);
    const double slide = layer.slide > 0.0f ? layer.slide : layer.duration;
    SvFilter filter(layer.filter);
    const double c0 = std::clamp(layer.cutoff, 10.0f, 20000.0f);
    const double c1 = std::clamp(layer.endCutoff, 10.0f, 20000.0f);

    for (int start = 0; start < length; start += BLOCK) {
        const double t = start / rate;
        const double k = std::min(1.0, t / std::max(slide, 1e-4));
        // Equal times cover equal musical intervals: from 880 to 220 Hz the halfway point is 440
        // Hz. Once k reaches 1 the end pitch holds, through the release too.
        double f = f0 * std::pow(f1 / f0, k);
        if (layer.vibratoDepth > 0.0f) f *= 1.0 + layer.vibratoDepth * SineTable::At(layer.vibratoRate * t);
        const double increment = f / rate;
        const double along = std::min(1.0, t / std::max(static_cast<double>(layer.duration), 1e-4));
        if (layer.hasFilter) filter.Set(static_cast<float>(c0 * std::pow(c1 / c0, along)), layer.resonance, sampleRate);
        // The index is given in radians but the oscillators count phase in cycles, hence the
        // division.
        const double index = fm ? (layer.fmIndex + (layer.fmEndIndex - layer.fmIndex) * along) / TWO_PI : 0.0;
        // The factor swings between 1 − depth and 1, so tremolo only lowers the level: a depth of
        // 0.4 moves between 0.6 and 1.
        const float tremolo = layer.tremoloDepth > 0.0f
                                  ? 1.0f - layer.tremoloDepth * (0.5f + 0.5f * SineTable::At(layer.tremoloRate * t))
                                  : 1.0f;
        const int end = std::min(length, start + BLOCK);
        for (int i = start; i < end; ++i) {
            // The modulator advances once per sample and its value serves both oscillators, so
            // they are bent alike.
            const double pm = fm ? index * modulator.Next(increment * layer.fmRatio) : 0.0;
            float s = osc.Next(increment, pm);
            if (hasTwin) s = 0.5f * (s + twin.Next(increment * twinRatio, pm));
            if (layer.hasFilter) s = filter.Process(s);
            s = Shaper::Drive(s, layer.drive);
            out[static_cast<std::size_t>(i)] = s * tremolo * envelope.Next() * layer.volume;
        }
    }
    return out;
}

std::vector<float> EffectSynth::Render(const EffectRecipe& recipe, int sampleRate) {
    const double rate = sampleRate;
    std::vector<float> mix;
    const std::uint32_t seed = Seed::Of(recipe.name);
    std::uint32_t layerSeed = seed;
    for (const EffectLayer& layer : recipe.notes) {
        // The seed moves on before each layer, so two identical noise layers do not produce the
        // same noise.
        const std::vector<float> samples = RenderLayer(layer, sampleRate, layerSeed += 0x9E3779B9u);
        const std::size_t at = static_cast<std::size_t>(std::lround(std::max(layer.offset, 0.0f) * rate));
        // The mix only grows, so a short layer placed after a long one leaves the long tail
        // intact.
        if (mix.size() < at + samples.size()) mix.resize(at + samples.size(), 0.0f);
        for (std::size_t i = 0; i < samples.size(); ++i) mix[at + i] += samples[i];
    }
    // Without layers there is nothing to trim, and the code below needs at least one sample.
    if (mix.empty()) return mix;
    if (recipe.lowPass > 0.0f) Filter(mix, FilterMode::LowPass, recipe.lowPass, sampleRate);
    if (recipe.highPass > 0.0f) Filter(mix, FilterMode::HighPass, recipe.highPass, sampleRate);
    if (recipe.echoDelay > 0.0f && recipe.echoRepeats > 0) {
        const std::size_t delay = static_cast<std::size_t>(std::lround(recipe.echoDelay * rate));
        const std::size_t dry = mix.size();
        mix.resize(dry + delay * static_cast<std::size_t>(recipe.echoRepeats), 0.0f);
        const float feedback = std::clamp(recipe.echoFeedback, 0.0f, 0.95f);
        // Going forwards in place feeds earlier echoes back in: with feedback 0.5 the repeats come
        // at 0.5, 0.25 and 0.125. echoRepeats sets how much room is added, not a count inside the
        // loop. A delay that rounds to 0 is skipped, as samples would then add to themselves.
        for (std::size_t i = delay; i < mix.size() && delay > 0; ++i) mix[i] += mix[i - delay] * feedback;
    }
    // No offset: a sound that ends off zero would thump when it stops.
    Filter(mix, FilterMode::HighPass, 20.0f, sampleRate);
    Mastering::NormalizePeak(mix, PEAK);

    // The tail below −66 dB is inaudible under anything else; dropping it frees a voice sooner.
    std::size_t last = mix.size();
    while (last > 1 && std::fabs(mix[last - 1]) < 0.0005f) --last;
    mix.resize(std::max<std::size_t>(last, 1));
    const std::size_t fade = std::min<std::size_t>(mix.size(), static_cast<std::size_t>(0.004 * rate));
    // The last sample becomes 0. Trimming can cut the sound just under the threshold, and this
    // ramp of 4 ms at most removes the remaining step.
    for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return mix;
}

} // namespace content
